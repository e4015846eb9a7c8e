/*
 * Checks the SQLite schema that createEmbeddedStore builds. It must create cleanly or leave
 * nothing behind, and it must refuse a closed database. It must also keep working and held lines
 * interchangeable, match ten-digit sale numbers to numeric saleids, compare typed codes without
 * regard to case, and let common lookups use their indexes. The schema is compared with the SQL
 * Server script read from SCHEMA_SOURCE_DIR, table by table and column by column, both by name and
 * by kind of value. sqlStatements, the script splitter, is tested last.
 */
#include "memory_store.h"
#include "terminal/schema/sql_script.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList columnsOf(MemoryStore &store, const QString &table)
{
    QStringList columns;
    QSqlQuery query = store.run(QStringLiteral("pragma table_info(%1)").arg(table));
    while (query.next())
        columns << QStringLiteral("%1 %2 %3 %4")
                       .arg(query.value(1).toString(), query.value(2).toString(),
                            query.value(3).toString(), query.value(5).toString());
    return columns;
}

// Names are lower-cased so that they compare equal with the lower-cased names taken from the SQL
// Server script.
QStringList namesOf(MemoryStore &store, const QString &table)
{
    QStringList names;
    QSqlQuery query = store.run(QStringLiteral("pragma table_info(%1)").arg(table));
    while (query.next())
        names << query.value(1).toString().toLower();
    return names;
}

// The like filter drops SQLite's own tables, and the order by name gives a stable list for
// comparison.
QStringList tablesOf(MemoryStore &store)
{
    QStringList tables;
    QSqlQuery query = store.run(QStringLiteral(
        "select name from sqlite_master where type = 'table' and name not like 'sqlite%'"
        " order by name"));
    while (query.next())
        tables << query.value(0).toString();
    return tables;
}

// The path is the compile-time directory plus the relative name. A file that fails to open records
// a test failure and yields empty text.
QString sourceFile(const QString &relative)
{
    QFile file(QStringLiteral(SCHEMA_SOURCE_DIR "/") + relative);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
    return QString::fromUtf8(file.readAll());
}

// Column names of each CREATE TABLE in the SQL Server script, in order, lower case.
QMap<QString, QStringList> sqlServerTables()
{
    QMap<QString, QStringList> tables;
    const QString script = sourceFile(QStringLiteral("sqlserver/tables.sql"));
    // The non-greedy body stops at the first line that is only ");", so the parentheses inside
    // types such as decimal(12,2) do not end a table early.
    static const QRegularExpression table(
        QStringLiteral(R"(CREATE TABLE (\w+) \((.*?)\n\);)"),
        QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch &match : table.globalMatch(script)) {
        QStringList columns;
        for (const QString &line : match.captured(2).split(u'\n', Qt::SkipEmptyParts)) {
            // The first word of each body line is taken as a column name, and CONSTRAINT lines are
            // skipped. For example, "  saleid bigint," gives "saleid".
            const QString first = line.trimmed().section(u' ', 0, 0);
            if (!first.isEmpty() && first != QLatin1String("CONSTRAINT"))
                columns << first.toLower();
        }
        tables.insert(match.captured(1).toLower(), columns);
    }
    return tables;
}

// The embedded affinity that stands for a SQL Server column type (see sqlite/tables.sql).
QString affinityOf(const QString &sqlServerType)
{
    // The \b lets "int," and "decimal(12,2)" match at the start of a word. So "int," maps to
    // INTEGER, "money" and "decimal(12,2)" map to REAL, and anything else, such as "varchar(20)",
    // maps to TEXT.
    static const QRegularExpression integer(QStringLiteral(R"(^(bigint|int)\b)"));
    static const QRegularExpression real(QStringLiteral(R"(^(float|decimal|money)\b)"));
    const QString type = sqlServerType.toLower();
    if (integer.match(type).hasMatch())
        return QStringLiteral("INTEGER");
    if (real.match(type).hasMatch())
        return QStringLiteral("REAL");
    return QStringLiteral("TEXT");
}

// "column AFFINITY" of each CREATE TABLE in the SQL Server script, in order.
QMap<QString, QStringList> sqlServerAffinities()
{
    QMap<QString, QStringList> tables;
    const QString script = sourceFile(QStringLiteral("sqlserver/tables.sql"));
    static const QRegularExpression table(
        QStringLiteral(R"(CREATE TABLE (\w+) \((.*?)\n\);)"),
        QRegularExpression::DotMatchesEverythingOption);
    for (const QRegularExpressionMatch &match : table.globalMatch(script)) {
        QStringList columns;
        for (const QString &line : match.captured(2).split(u'\n', Qt::SkipEmptyParts)) {
            // simplified collapses runs of blanks so that the second word is always the type.
            // Lines with fewer than two words carry no column and are skipped.
            const QStringList words = line.simplified().split(u' ');
            if (words.size() >= 2 && words.first() != QLatin1String("CONSTRAINT"))
                columns << words.at(0).toLower() + u' ' + affinityOf(words.at(1));
        }
        tables.insert(match.captured(1).toLower(), columns);
    }
    return tables;
}

// The declared type is taken verbatim, so the SQLite script has to declare exactly INTEGER, REAL
// or TEXT for these lists to agree.
QStringList affinitiesOf(MemoryStore &store, const QString &table)
{
    QStringList columns;
    QSqlQuery query = store.run(QStringLiteral("pragma table_info(%1)").arg(table));
    while (query.next())
        columns << query.value(1).toString().toLower() + u' ' + query.value(2).toString();
    return columns;
}

TEST(StoreSchema, CreatesInAnEmptyStore)
{
    MemoryStore store;
    ASSERT_TRUE(store.open());
    EXPECT_TRUE(store.created()) << store.error().toStdString();
}

// A login table that already exists makes creation fail part way through. Afterwards login must be
// the only table and must be named in the error, which shows that the tables created before it
// were rolled back.
TEST(StoreSchema, CreationIsAllOrNothing)
{
    MemoryStore store(MemoryStore::Schema::Empty);
    ASSERT_TRUE(store.open());
    store.run(QStringLiteral("create table login (id integer)"));

    QString error;
    EXPECT_FALSE(createEmbeddedStore(store.db(), &error));
    EXPECT_TRUE(error.contains(QLatin1String("login"))) << error.toStdString();
    EXPECT_EQ(tablesOf(store), QStringList{QStringLiteral("login")});
}

TEST(StoreSchema, RefusesAClosedDatabase)
{
    MemoryStore store(MemoryStore::Schema::Empty);
    store.db().close();
    QString error;
    EXPECT_FALSE(createEmbeddedStore(store.db(), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Name, type, notnull and pk must all agree in order, because holding and taking back copy rows
// with "select *" and no column list.
TEST(StoreSchema, HeldLinesHaveTheWorkingLinesColumnsInOrder)
{
    MemoryStore store;
    const QStringList working = columnsOf(store, QStringLiteral("m_sales_t"));
    ASSERT_FALSE(working.isEmpty());
    EXPECT_EQ(working, columnsOf(store, QStringLiteral("m_sales_g")));
}

// The 19 values fill every column of m_sales_t. The line is moved to m_sales_g and back, and the
// way back selects with the text '0000000042' against the stored 42, so the round trip also relies
// on numeric matching.
TEST(StoreSchema, HoldingAndTakingBackLeavesALineUnchanged)
{
    MemoryStore store;
    const QVariantList line{20133600005LL, 7, u"6901978800019"_s, u"可口可乐330ml[赠送]"_s,
                            u"听"_s, 0.0, 2.1, 3.5, 0.6, 0.0, 0.6, u"01"_s, u"001"_s, 2,
                            u"赠送"_s, 42LL, u"2013-01-01 01:00:00"_s, -1, 5};
    store.run(QStringLiteral("insert into m_sales_t values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
              line);

    store.run(QStringLiteral("insert into m_sales_g select * from m_sales_t where saleid = 42"));
    store.run(QStringLiteral("delete from m_sales_t where saleid = 42"));
    store.run(QStringLiteral("insert into m_sales_t select * from m_sales_g where saleid = :gdh"),
              {QStringLiteral("0000000042")});
    store.run(QStringLiteral("delete from m_sales_g where saleid = 42"));

    QSqlQuery query = store.run(QStringLiteral("select * from m_sales_t"));
    ASSERT_TRUE(query.next());
    const QSqlRecord row = query.record();
    ASSERT_EQ(row.count(), line.size());
    for (int i = 0; i < row.count(); ++i)
        EXPECT_EQ(row.value(i), line.at(i)) << row.fieldName(i).toStdString();
    EXPECT_FALSE(query.next());
}

// Each of the five tables receives '0000000042', 420 and 4200000000. Selecting with '0000000042'
// must find exactly one row, and its value must read as the integer 42. This shows that the text
// was stored as a number and that the other two numbers are not taken for it.
TEST(StoreSchema, TheTenDigitSaleNumberSelectsItsNumericSaleid)
{
    MemoryStore store;
    const QStringList tables{u"m_sales_t"_s, u"m_sales_g"_s, u"m_sales_d"_s, u"m_syfk_m"_s,
                             u"m_hyxf"_s};
    for (const QString &table : tables) {
        // The payment record receives the number as the terminal's text.
        store.run(QStringLiteral("insert into %1 (saleid) values (?)").arg(table),
                  {QStringLiteral("0000000042")});
        store.run(QStringLiteral("insert into %1 (saleid) values (?)").arg(table), {420LL});
        store.run(QStringLiteral("insert into %1 (saleid) values (?)").arg(table), {4200000000LL});

        QSqlQuery query = store.run(
            QStringLiteral("select saleid from %1 where saleid=:A").arg(table),
            {QStringLiteral("0000000042")});
        ASSERT_TRUE(query.next()) << table.toStdString();
        EXPECT_EQ(query.value(0).toLongLong(), 42) << table.toStdString();
        EXPECT_FALSE(query.next()) << table.toStdString();
    }
}

// The query spells the table M_workid. SQLite table names ignore case, so both spellings reach the
// same table.
TEST(StoreSchema, TheShiftPlanAnswersToBothSpellings)
{
    MemoryStore store;
    store.run(QStringLiteral("insert into m_workid values ('001', '02', '08:00', '16:00')"));
    EXPECT_EQ(store.scalar(QStringLiteral("select workid from M_workid where macid=:a"),
                           {QStringLiteral("001")}),
              QVariant(QStringLiteral("02")));
}

// ends holds hours and minutes only, so ':00' is appended: '2026-03-05' || ' ' || '18:30' || ':00'
// gives '2026-03-05 18:30:00', which datetime accepts.
TEST(StoreSchema, AShiftEndCombinedWithADayIsThatTimeOfTheDay)
{
    MemoryStore store;
    store.run(QStringLiteral("insert into m_workid values ('001', '03', '16:00', '18:30')"));
    EXPECT_EQ(store.scalar(QStringLiteral(
                  "select datetime(:day || ' ' || ends || ':00') from m_workid where workid='03'"),
                  {QStringLiteral("2026-03-05")}),
              QVariant(QStringLiteral("2026-03-05 18:30:00")));
}

// Each code is stored in lower case and looked up in upper case. Finding exactly one row shows
// that the column compares without regard to case. count(*) answers a 64-bit integer, hence 1LL.
TEST(StoreSchema, TypedCodesMatchWithoutRegardToCase)
{
    struct Case {
        const char *table;
        const char *column;
        const char *stored;
        const char *typed;
    };
    const Case cases[] = {
        {"goods", "goods_code", "ab1001", "AB1001"},
        {"goods", "goods_bar", "x6901234", "X6901234"},
        {"goods", "goods_bigbar", "c16901234", "C16901234"},
        {"login", "user_code", "admin", "ADMIN"},
        {"m_hyda", "code", "vip88", "VIP88"},
        {"m_hyda", "lxdh", "ext12a", "EXT12A"},
        {"m_czk", "cardno", "card7a", "CARD7A"},
        {"m_poslist", "hardid", "wd-wmc3f0123", "WD-WMC3F0123"},
        {"m_mac", "macid", "s01", "S01"},
    };
    MemoryStore store;
    for (const Case &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        store.run(QStringLiteral("insert into %1 (%2) values (?)").arg(table, column),
                  {QString::fromLatin1(c.stored)});
        EXPECT_EQ(store.scalar(QStringLiteral("select count(*) from %1 where %2=:x")
                                   .arg(table, column),
                               {QString::fromLatin1(c.typed)}),
                  QVariant(1LL))
            << c.table << "." << c.column;
    }
}

// Field 3 of each explain-query-plan row is its detail text. The test only asserts that the named
// index appears there. sqlite_autoindex_produits_1 is the index SQLite builds for a unique or
// primary key constraint.
TEST(StoreSchema, LookupsUseTheirIndexes)
{
    static const char kPieceLookup[] =
        "select a.*,b.goods_name name  ,b.goods_bar ,b.goods_code code ,b.goods_unit1,"
        "b.goods_unit2,b.goods_num from m_goods a ,goods b  where  macid=:a  and "
        " a.goods_id=b.id and b.goods_stop=0 and (   b.goods_code=:code or b.goods_bar=:barcode )";
    static const char kMemberLookup[] = "select * from m_hyda where code=:code or lxdh=:ph";
    struct Case {
        const char *statement;
        const char *index;
    };
    const Case cases[] = {
        {"select * from goods where goods_bar=:x", "ix_goods_bar"},
        {"select * from goods where goods_bigbar=:x", "ix_goods_bigbar"},
        {"select * from goods where goods_code=:x", "ix_goods_code"},
        {"select * from m_goods where goods_id=:x and macid=:y", "ix_m_goods_item"},
        {"select * from m_sales_t where saleid=:x", "ix_m_sales_t_saleid"},
        {"select * from m_sales_g where saleid=:x", "ix_m_sales_g_saleid"},
        {"select * from m_sales_d where saleid=:x", "ix_m_sales_d_saleid"},
        {"select * from m_syfk_m where saleid=:x", "ix_m_syfk_m_saleid"},
        {"select * from produits where goods_id=:x and house_id=:y", "sqlite_autoindex_produits_1"},
        {"select * from m_hyda where code=:x", "ix_m_hyda_code"},
        {"select * from m_hyda where lxdh=:x", "ix_m_hyda_lxdh"},
        {"select * from login where user_code=:x", "ix_login_user_code"},
        {"select * from m_xscx where goods_id=:x and macid=:y", "ix_m_xscx_item"},
        // The item lookup's piece query reaches the item by code or barcode, then its store row.
        {kPieceLookup, "ix_goods_code"},
        {kPieceLookup, "ix_goods_bar"},
        {kPieceLookup, "ix_m_goods_item"},
        {kMemberLookup, "ix_m_hyda_code"},
        {kMemberLookup, "ix_m_hyda_lxdh"},
    };
    MemoryStore store;
    for (const Case &c : cases) {
        QSqlQuery plan = store.run(QStringLiteral("explain query plan ")
                                   + QString::fromLatin1(c.statement));
        QString details;
        while (plan.next())
            details += plan.value(3).toString() + u'\n';
        EXPECT_TRUE(details.contains(QString::fromLatin1(c.index))) << c.statement << "\n"
                                                                   << details.toStdString();
    }
}

// Every embedded table must appear in the script with the same column names in the same order. The
// final size check also rules out tables that exist only in the script.
TEST(StoreSchema, TheSqlServerScriptHasEveryTableWithTheSameColumnsInOrder)
{
    MemoryStore store;
    const QMap<QString, QStringList> sqlServer = sqlServerTables();
    const QStringList tables = tablesOf(store);
    ASSERT_FALSE(tables.isEmpty());
    for (const QString &table : tables) {
        ASSERT_TRUE(sqlServer.contains(table.toLower())) << table.toStdString();
        EXPECT_EQ(sqlServer.value(table.toLower()), namesOf(store, table)) << table.toStdString();
    }
    EXPECT_EQ(sqlServer.size(), tables.size());
}

// A number kept as text in one dialect and as a number in the other compares differently
// (0000000042 against 42), so the two scripts agree on each column's kind.
TEST(StoreSchema, BothDialectsKeepEachColumnAsTheSameKindOfValue)
{
    MemoryStore store;
    const QMap<QString, QStringList> sqlServer = sqlServerAffinities();
    const QStringList tables = tablesOf(store);
    ASSERT_FALSE(tables.isEmpty());
    // A table missing from the script gives an empty list through value(), so it fails here rather
    // than being skipped.
    for (const QString &table : tables)
        EXPECT_EQ(sqlServer.value(table.toLower()), affinitiesOf(store, table))
            << table.toStdString();
}

TEST(StoreSchema, TheSqlServerFunctionAnswersTheDetailColumnsInOrder)
{
    const QString function = sourceFile(QStringLiteral("sqlserver/finac_mdsale_detial.sql"));
    // The alias is taken from an "AS name" that ends its line, with an optional comma.
    // MultilineOption makes $ match at each line end.
    static const QRegularExpression alias(QStringLiteral(R"(\bAS (\w+),?$)"),
                                          QRegularExpression::MultilineOption);
    QStringList columns;
    for (const QRegularExpressionMatch &match : alias.globalMatch(function))
        columns << match.captured(1);
    EXPECT_EQ(columns, (QStringList{u"oper"_s, u"bh"_s, u"sj"_s, u"kind"_s, u"gname"_s,
                                    u"unit"_s, u"dj"_s, u"sl"_s, u"sm"_s, u"zk"_s, u"tm"_s}));
}

// The ';' inside the quoted default is not at a line end, so it does not split. Comment lines and
// blank lines are dropped. The second statement keeps its inner newline and indentation, and the
// final statement is kept even without a semicolon.
TEST(SqlScript, SplitsAtSemicolonsThatEndALineAndDropsCommentLines)
{
    const QStringList statements = sqlStatements(
        u"-- heading\ncreate table a (x text default ';');\n\ncreate index i\n  on a (x);\n"
        u"-- trailing\ncreate table b (y)"_s);
    EXPECT_EQ(statements, (QStringList{u"create table a (x text default ';');"_s,
                                       u"create index i\n  on a (x);"_s, u"create table b (y)"_s}));
}

}  // namespace
