/*
 * Checks the embedded-store form of the detail-window routine. The SQL Server call text is
 * compared as a fixed string. The SQLite form runs against a seeded in-memory store and must
 * return only the lines of one store, terminal, shift and day, with fixed column names, in time
 * order, and with returns negated. FinacTest::SetUp links sale numbers to operators, then inserts
 * sale lines through addLine.
 */
#include "memory_store.h"
#include "terminal/schema/embedded_routines.h"

#include <QDateTime>
#include <QSqlRecord>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The comparison is character for character, so even the three blanks after "select *" are part of
// what must match.
TEST(FinacMdsaleDetial, TheSqlServerTextIsTheOneTheDetailWindowSends)
{
    EXPECT_EQ(QString::fromUtf16(kFinacMdsaleDetialTsql),
              u"select *   from dbo.finac_mdsale_detial(:a,:b,:c,:d)"_s);
}

// One shift of terminal 01 on 2026-03-05: a sale of two lines and a return, among lines of
// another day, shift, terminal and store that must not show.
class FinacTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store.created()) << store.error().toStdString();
        // Operator ids 2 and 3 are the ones m_syfk_m refers to, which is how sale 42 is expected
        // to answer 王芳 and sale 43 李强.
        store.run(u"insert into login (id, user_code, user_name) values (2, '1001', '王芳'), (3, '1002', '李强')"_s);
        // saleid is written here as ten-digit text, while m_sales_d gets the number 42, so the
        // routine's join must match '0000000042' with 42.
        store.run(u"insert into m_syfk_m (saleid, operid, inorout) values ('0000000042', '2', 1), ('0000000043', '3', 2)"_s);
        addLine(1, 42, u"001"_s, u"01"_s, u"02"_s, u"2026-03-05 10:15:30"_s, u"可口可乐330ml"_s,
                u"听"_s, 2.8, 3, 8.4, 0.6, u"是"_s);
        addLine(2, 42, u"001"_s, u"01"_s, u"02"_s, u"2026-03-05 10:15:31"_s, u"农夫山泉550ml"_s,
                u"瓶"_s, 2.0, 1.5, 3.0, 0, u"否"_s);
        // Written the way Qt binds a date-time.
        addLine(3, 43, u"001"_s, u"01"_s, u"02"_s, QDateTime(QDate(2026, 3, 5), QTime(11, 0)),
                u"可口可乐330ml"_s, u"听"_s, 2.8, 1, 2.8, 0, u"退货"_s);
        addLine(4, 40, u"001"_s, u"01"_s, u"02"_s, u"2026-03-04 10:00:00"_s, u"x"_s, u"x"_s, 1, 1, 1, 0, u"否"_s);
        addLine(5, 41, u"001"_s, u"01"_s, u"03"_s, u"2026-03-05 17:00:00"_s, u"x"_s, u"x"_s, 1, 1, 1, 0, u"否"_s);
        addLine(6, 39, u"001"_s, u"02"_s, u"02"_s, u"2026-03-05 10:00:00"_s, u"x"_s, u"x"_s, 1, 1, 1, 0, u"否"_s);
        addLine(7, 38, u"002"_s, u"01"_s, u"02"_s, u"2026-03-05 10:00:00"_s, u"x"_s, u"x"_s, 1, 1, 1, 0, u"否"_s);
    }

    // The thirteen values are bound by position in the column order of the insert. time is a
    // QVariant so that a line can be stored either as text or as a QDateTime.
    void addLine(qint64 id, qint64 saleid, const QString &macid, const QString &posid,
                 const QString &workid, const QVariant &time, const QString &name,
                 const QString &unit, double price, double quantity, double amount,
                 double discount, const QString &kind)
    {
        store.run(u"insert into m_sales_d (id, saleid, macid, posid, workid, sj, spname, unit,"
                  u" dj, sl, je, zkje, sfcx) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {id, saleid, macid, posid, workid, time, name, unit, price, quantity, amount,
                   discount, kind});
    }

    // Each test gets a fresh store with the schema created, and it is dropped together with the
    // fixture.
    MemoryStore store;
};

TEST_F(FinacTest, ListsTheLinesOfTheShiftAndDayWithReturnsNegative)
{
    QSqlQuery query(store.db());
    // The SQLite text is prepared with the same four named parameters :a to :d as the SQL Server
    // call.
    ASSERT_TRUE(query.prepare(QString::fromUtf16(kFinacMdsaleDetialSqlite)));
    query.bindValue(u":a"_s, u"001"_s);
    query.bindValue(u":b"_s, u"01"_s);
    query.bindValue(u":c"_s, u"02"_s);
    query.bindValue(u":d"_s, u"2026-03-05"_s);
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();

    // The names and their order must equal the aliases of the SQL Server function, which
    // store_schema_test checks from the other side.
    QStringList names;
    for (int i = 0; i < query.record().count(); ++i)
        names << query.record().fieldName(i);
    EXPECT_EQ(names, (QStringList{u"oper"_s, u"bh"_s, u"sj"_s, u"kind"_s, u"gname"_s, u"unit"_s,
                                  u"dj"_s, u"sl"_s, u"sm"_s, u"zk"_s, u"tm"_s}));

    struct Row {
        QString oper, bh, sj, kind, gname, unit;
        double dj;
        int sl;
        double sm, zk, tm;
    };
    // sj answers as a char(10): the time of day and two blanks.
    const Row expected[] = {
        {u"王芳"_s, u"0000000042"_s, u"10:15:30  "_s, u"销售"_s, u"可口可乐330ml"_s, u"听"_s, 2.8, 3, 9.0, 0.6, 8.4},
        {u"王芳"_s, u"0000000042"_s, u"10:15:31  "_s, u"销售"_s, u"农夫山泉550ml"_s, u"瓶"_s, 2.0, 1, 3.0, 0, 3.0},
        {u"李强"_s, u"0000000043"_s, u"11:00:00  "_s, u"退货"_s, u"可口可乐330ml"_s, u"听"_s, 2.8, -1, -2.8, 0, -2.8},
    };
    for (const Row &row : expected) {
        ASSERT_TRUE(query.next()) << row.bh.toStdString() << " " << row.sj.toStdString();
        EXPECT_EQ(query.value(0).toString(), row.oper);
        EXPECT_EQ(query.value(1).toString(), row.bh);
        EXPECT_EQ(query.value(2).toString(), row.sj);
        EXPECT_EQ(query.value(3).toString(), row.kind);
        EXPECT_EQ(query.value(4).toString(), row.gname);
        EXPECT_EQ(query.value(5).toString(), row.unit);
        EXPECT_DOUBLE_EQ(query.value(6).toDouble(), row.dj);
        EXPECT_EQ(query.value(7).toInt(), row.sl);
        EXPECT_DOUBLE_EQ(query.value(8).toDouble(), row.sm);
        EXPECT_DOUBLE_EQ(query.value(9).toDouble(), row.zk);
        EXPECT_DOUBLE_EQ(query.value(10).toDouble(), row.tm);
    }
    EXPECT_FALSE(query.next());
}

}  // namespace
