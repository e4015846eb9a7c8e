/*
 * Checks how connectionTargetFor sorts connection text into no target, a SQLite store file or an
 * ODBC connection, and what database name it passes on. Each case pairs one input with the
 * expected kind and name.
 */
#include "pagecast/data/connection_target.h"

#include <gtest/gtest.h>

namespace pagecast {
namespace {

struct TargetCase {
    const char *dns;
    ConnectionTarget::Kind kind;
    const char *databaseName;
};

class ConnectionTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ConnectionTargets, DnsTextNamesAStoreFileOrAnOdbcConnection)
{
    const TargetCase &c = GetParam();
    const ConnectionTarget target = connectionTargetFor(QString::fromUtf8(c.dns));
    EXPECT_EQ(target.kind, c.kind);
    EXPECT_EQ(target.databaseName, QString::fromUtf8(c.databaseName));
}

using K = ConnectionTarget::Kind;

// A sqlite: prefix in any case, with spaces after the colon trimmed, or a name ending in .db or
// .sqlite3 gives a store file, unless the text holds key=value pairs:
// "Server=db1;Database=shop.db" stays ODBC. DRIVER or DSN text passes unchanged, and other pairs
// get DRIVER={FreeTDS} in front. A Provider string is rewritten pair by pair in its own order,
// ends with ClientCharset=UTF-8, and gets Port=1433 only when Data Source names neither a port nor
// a backslash instance. A bare word becomes DSN=word.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConnectionTargets,
    ::testing::Values(
        TargetCase{"", K::None, ""},
        TargetCase{"   ", K::None, ""},
        TargetCase{"sqlite:/srv/store.db", K::Sqlite, "/srv/store.db"},
        TargetCase{"SQLite: data/shop.file", K::Sqlite, "data/shop.file"},
        TargetCase{"/srv/Store.DB", K::Sqlite, "/srv/Store.DB"},
        TargetCase{"shop.sqlite3", K::Sqlite, "shop.sqlite3"},
        TargetCase{"DRIVER={FreeTDS};Server=10.0.0.5;Port=1433;Database=shop;UID=sa;PWD=x", K::Odbc,
                   "DRIVER={FreeTDS};Server=10.0.0.5;Port=1433;Database=shop;UID=sa;PWD=x"},
        TargetCase{"DSN=shop;UID=sa", K::Odbc, "DSN=shop;UID=sa"},
        TargetCase{"Server=db1;Database=shop.db", K::Odbc, "DRIVER={FreeTDS};Server=db1;Database=shop.db"},
        TargetCase{"Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=sa;Initial Catalog=shop;"
                   "Data Source=10.0.0.5,1433",
                   K::Odbc, "DRIVER={FreeTDS};PWD=pw;UID=sa;Database=shop;Server=10.0.0.5;Port=1433;ClientCharset=UTF-8"},
        TargetCase{"Provider=SQLOLEDB;Data Source=host\\SQLEXPRESS;Initial Catalog=shop", K::Odbc,
                   "DRIVER={FreeTDS};Server=host\\SQLEXPRESS;Database=shop;ClientCharset=UTF-8"},
        TargetCase{"Provider=SQLOLEDB;Data Source=db1;User ID=sa", K::Odbc,
                   "DRIVER={FreeTDS};Server=db1;Port=1433;UID=sa;ClientCharset=UTF-8"},
        TargetCase{"shopdsn", K::Odbc, "DSN=shopdsn"}));

}  // namespace
}  // namespace pagecast
