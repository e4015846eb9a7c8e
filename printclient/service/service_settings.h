#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// The print service's settings file, an INI file:
//
//   [service]
//   origins=http://shop.example:8080, https://shop.example
//   port=17358
//   max_objects=16
//   idle_seconds=300
//
// Only `origins` is required.
namespace printservice {

inline constexpr quint16 kDefaultPort = 17358;

struct ServiceSettings {
    QStringList origins;  // normalised
    quint16 port = kDefaultPort;  // 0: any free port
    int maxObjects = 16;
    std::chrono::seconds idleTimeout{300};
};

// /usr/local/etc/printclient/ticketprint-service.ini, beside the class registrations.
QString defaultSettingsPath();

// Nothing, with the reason, when the file is missing, lists no origin or holds a value that
// is out of range or not an origin.
std::optional<ServiceSettings> readSettings(const QString &path, QString *why);

}  // namespace printservice
