#include "terminal/session/sqlserver_connection.h"

#include <QFileInfo>

namespace {

// FreeTDS registers itself under a name only when odbcinst was run; the library path always works.
QString freeTdsDriver()
{
    for (const char *path : {"/usr/lib/x86_64-linux-gnu/odbc/libtdsodbc.so",
                             "/usr/lib/aarch64-linux-gnu/odbc/libtdsodbc.so",
                             "/usr/lib/odbc/libtdsodbc.so", "/usr/local/lib/libtdsodbc.so"}) {
        if (QFileInfo::exists(QString::fromLatin1(path)))
            return QString::fromLatin1(path);
    }
    return QStringLiteral("{FreeTDS}");
}

// ODBC values with separators must be braced, with closing braces doubled.
QString braced(const QString &value)
{
    QString escaped = value;
    escaped.replace(u'}', QStringLiteral("}}"));
    return u'{' + escaped + u'}';
}

}  // namespace

QString sqlServerConnectionString(const QString &server, const QString &database,
                                  const QString &login, const QString &password)
{
    QString host = server.trimmed();
    QString port;
    if (const qsizetype comma = host.indexOf(u','); comma >= 0) {
        port = host.mid(comma + 1).trimmed();
        host = host.left(comma).trimmed();
    }
    QString text = QStringLiteral("DRIVER=%1;SERVER=%2;").arg(braced(freeTdsDriver()), braced(host));
    if (!port.isEmpty())
        text += QStringLiteral("PORT=%1;").arg(braced(port));
    // No Timeout key: FreeTDS takes it as the limit of every statement, not of the login.
    text += QStringLiteral("DATABASE=%1;UID=%2;PWD=%3;TDS_Version=7.3;ClientCharset=UTF-8;")
                .arg(braced(database), braced(login), braced(password));
    return text;
}
