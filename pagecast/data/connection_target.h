#pragma once

#include <QString>

// How the `dns` text names the store a layout's queries run on:
//  - empty: no store; a layout that needs data fails with a database error;
//  - "sqlite:" followed by a path, or a path ending ".db", ".sqlite" or ".sqlite3": an embedded
//    SQLite store file, opened read-only;
//  - an OLE DB text (it has a "Provider=" key, as the shops' layouts carry): rewritten to an ODBC
//    connection string for the FreeTDS driver (Data Source, Initial Catalog, User ID, Password;
//    port 1433 unless "host,port" or "host\instance" says otherwise);
//  - any other text with "=": an ODBC connection string, given "DRIVER={FreeTDS}" when it names
//    neither a driver nor a data source;
//  - a single word: an ODBC data source name.
namespace pagecast {

struct ConnectionTarget {
    enum class Kind { None, Sqlite, Odbc };
    Kind kind = Kind::None;
    QString databaseName;  // the file for SQLite, the connection string for ODBC

    bool operator==(const ConnectionTarget &) const = default;
};

ConnectionTarget connectionTargetFor(const QString &dnsText);

}  // namespace pagecast
