/*
 * Turns the INI settings file into a ServiceSettings value. readSettings checks that the file
 * exists and parses, then normalises every non-blank origins entry, then reads port, max_objects
 * and idle_seconds through readNumber, keeping the defaults for absent keys. It stops at the first
 * problem, fills `why` and yields nothing, so a caller never gets partial settings.
 */
#include "printclient/service/service_settings.h"

#include "printclient/service/origin_policy.h"

#include <QFileInfo>
#include <QSettings>

namespace printservice {

namespace {

// A whole number within [low, high] under `key`, or `fallback` when the key is absent.
std::optional<int> readNumber(const QSettings &file, const QString &key, int fallback, int low,
                              int high, QString *why)
{
    // Only an absent key gives an invalid QVariant and so the fallback; a key that is present but
    // empty goes on to toInt, which fails.
    const QVariant value = file.value(key);
    if (!value.isValid())
        return fallback;
    bool ok = false;
    // Going through a trimmed string lets " 300 " count as 300, while text such as "3x", or 70000
    // for the port, ends in the message below.
    const int number = value.toString().trimmed().toInt(&ok);
    if (ok && number >= low && number <= high)
        return number;
    *why = QStringLiteral("%1 must be a whole number from %2 to %3, not \"%4\"")
               .arg(key)
               .arg(low)
               .arg(high)
               .arg(value.toStringList().join(u','));
    return std::nullopt;
}

}  // namespace

QString defaultSettingsPath()
{
    return QStringLiteral("/usr/local/etc/printclient/ticketprint-service.ini");
}

std::optional<ServiceSettings> readSettings(const QString &path, QString *why)
{
    if (!QFileInfo(path).isFile()) {
        *why = QStringLiteral("the settings file %1 is missing").arg(path);
        return std::nullopt;
    }
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        *why = QStringLiteral("the settings file %1 cannot be read").arg(path);
        return std::nullopt;
    }

    ServiceSettings settings;
    // A comma-separated origins line arrives as several entries; blank ones, such as after a
    // trailing comma, are skipped rather than refused.
    for (const QString &entry : file.value(QStringLiteral("service/origins")).toStringList()) {
        if (entry.trimmed().isEmpty())
            continue;
        // One entry that is not an origin refuses the whole file, quoting the entry as written.
        const std::optional<QString> origin = normalizeOrigin(entry);
        if (!origin) {
            *why = QStringLiteral("\"%1\" in %2 is not an origin such as http://shop.example:8080")
                       .arg(entry.trimmed(), path);
            return std::nullopt;
        }
        settings.origins << *origin;
    }
    if (settings.origins.isEmpty()) {
        *why = QStringLiteral("%1 lists no origins (service/origins)").arg(path);
        return std::nullopt;
    }

    // Each read runs only when the one before succeeded, so `why` keeps the first failure's text.
    // The fallbacks for max_objects and idle_seconds are ServiceSettings' own initial values, 16
    // and 300.
    const auto port = readNumber(file, QStringLiteral("service/port"), kDefaultPort, 0, 65535, why);
    const auto maxObjects = port
        ? readNumber(file, QStringLiteral("service/max_objects"), settings.maxObjects, 1, 1000, why)
        : std::nullopt;
    const auto idleSeconds = maxObjects
        ? readNumber(file, QStringLiteral("service/idle_seconds"),
                     int(settings.idleTimeout.count()), 1, 86400, why)
        : std::nullopt;
    // idleSeconds holds a value only when all three reads succeeded, so this one check also covers
    // port and maxObjects.
    if (!idleSeconds)
        return std::nullopt;
    // The range 0 to 65535 fits quint16, and 0 is kept as given.
    settings.port = quint16(*port);
    settings.maxObjects = *maxObjects;
    settings.idleTimeout = std::chrono::seconds(*idleSeconds);
    return settings;
}

}  // namespace printservice
