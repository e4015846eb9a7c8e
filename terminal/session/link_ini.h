#pragma once

#include "terminal/session/profile_file.h"

#include <QString>

#include <optional>

// Link.ini, the terminal's settings file beside the program.
namespace link_ini {

inline const QString kFileName = QStringLiteral("Link.ini");
inline const QString kSection = QStringLiteral("POS");

// The file written when none exists: six lines, CR LF each.
QByteArray defaultContent();

// Selects the embedded store: a file path, relative to the program folder. A shop's own
// file never carries it, so such a file keeps meaning SQL Server.
inline const QString kEmbeddedStoreKey = QStringLiteral("EmbeddedStore");
// Optional overrides of the built-in SQL Server login.
inline const QString kLoginKey = QStringLiteral("Login");
inline const QString kPasswordKey = QStringLiteral("Password");

struct Settings {
    QString server;
    QString database;
    QString port;
    QString Printport;
    QString isusb;
    QString Printername;
    QString qq;
    QString linktel;
    QString Less;
    QString allowzero;
    QString embeddedStore;
    QString login;
    QString password;
};

ProfileFile fileIn(const QString &folder);

// Writes the default file when none is there, then reads every key with its default.
// Nothing when the file cannot be written or read; the message then names the file.
std::optional<Settings> load(const QString &folder, QString *error);

}  // namespace link_ini
