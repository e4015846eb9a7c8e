#pragma once

#include <QString>

// The ODBC connection string that reaches a shop's SQL Server through FreeTDS.
// server is "host,port", "host" or "host\instance", as Link.ini's SERVER holds it.
QString sqlServerConnectionString(const QString &server, const QString &database,
                                  const QString &login, const QString &password);

// Seconds a login may take before an unreachable server counts as not connected. Statements
// have no limit of ours: one that waits on another till's row lock waits as SQL Server lets it.
inline constexpr int kLoginTimeoutSeconds = 5;
