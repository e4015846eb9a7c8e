#include "memory_store.h"
#include "terminal/schema/embedded_routines.h"

#include <QDateTime>
#include <QMap>
#include <QSqlRecord>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int kHouse = 1;
constexpr int kBank = 1;

// Two items, the first also sold by the case of 24; stock in the store's warehouse 1 and in
// another warehouse 2 that no sale of this store touches.
class SpMdsaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store.created()) << store.error().toStdString();
        store.run(u"insert into goods (id, goods_code, goods_name, goods_bar, goods_bigbar,"
                  u" goods_unit1, goods_unit2, goods_num) values"
                  u" (1, '100001', '可口可乐330ml', '6901978800019', '16901978800016', '听', '箱', 24),"
                  u" (2, '100010', '康师傅红烧牛肉面', '6902010000102', '', '袋', '袋', 1)"_s);
        store.run(u"insert into produits values (1, 1, 480, 2.1), (2, 1, 100, 3.1), (1, 2, 50, 2.1)"_s);
        addPayment(u"0000000042"_s, 1, 7);
        addLine(1001, 42, 1, u"6901978800019"_s, u"听"_s, 3.0, 2, 6.0);
        addLine(1002, 42, 1, u"16901978800016"_s, u"箱"_s, 66.0, 1, 66.0);
        addLine(1003, 42, 2, u"6902010000102"_s, u"袋"_s, 4.5, 3, 13.5);
        addPayment(u"0000000043"_s, 2, 7);
        addLine(2001, 43, 1, u"6901978800019"_s, u"听"_s, 3.0, 1, 3.0, u"退货"_s);
    }

    void addPayment(const QString &saleid, int inorout, int buyid)
    {
        store.run(u"insert into m_syfk_m (saleid, inorout, buyid, macid, posid) values (?, ?, ?, '001', '01')"_s,
                  {saleid, inorout, buyid});
    }

    void addLine(qint64 id, qint64 saleid, int goodid, const QString &barcode, const QString &unit,
                 double price, double quantity, double amount, const QString &kind = u"否"_s)
    {
        store.run(u"insert into m_sales_d (id, saleid, goodid, spcode, spname, unit, dj, sl, je,"
                  u" zkje, sfcx) values (?, ?, ?, ?, 'line', ?, ?, ?, ?, 0, ?)"_s,
                  {id, saleid, goodid, barcode, unit, price, quantity, amount, kind});
    }

    double stock(int goodsId, int house)
    {
        return store.scalar(u"select produits_number from produits where goods_id=? and house_id=?"_s,
                            {goodsId, house}).toDouble();
    }

    // code/unit -> "number money price" of one shift document's lines
    QMap<QString, QString> totals(const QString &table, int buyId)
    {
        QMap<QString, QString> lines;
        QSqlQuery query = store.run(
            u"select goods_code, goods_unit1, goods_number, goods_money, goods_price, goods_name"
            u" from %1 where buy_id=?"_s.arg(table), {buyId});
        while (query.next())
            lines.insert(query.value(0).toString() + u'/' + query.value(1).toString(),
                         u"%1 %2 %3 %4"_s.arg(query.value(2).toDouble())
                             .arg(query.value(3).toDouble())
                             .arg(query.value(4).toDouble())
                             .arg(query.value(5).toString()));
        return lines;
    }

    MemoryStore store;
};

TEST_F(SpMdsaleTest, ASaleTakesItsPiecesFromTheWarehouseAndAddsToTheShiftSales)
{
    ASSERT_TRUE(store.db().transaction());
    EXPECT_EQ(spMdsale(store.db(), 42, kBank, kHouse, 1), 1);
    ASSERT_TRUE(store.db().commit());

    EXPECT_DOUBLE_EQ(stock(1, kHouse), 480 - 2 - 24);
    EXPECT_DOUBLE_EQ(stock(2, kHouse), 97);
    EXPECT_DOUBLE_EQ(stock(1, 2), 50);
    EXPECT_EQ(totals(u"buy_goods"_s, 7),
              (QMap<QString, QString>{{u"100001/听"_s, u"2 6 3 可口可乐330ml"_s},
                                      {u"100001/箱"_s, u"1 66 66 可口可乐330ml"_s},
                                      {u"100010/袋"_s, u"3 13.5 4.5 康师傅红烧牛肉面"_s}}));
    EXPECT_TRUE(totals(u"buy_goods2"_s, 7).isEmpty());
}

TEST_F(SpMdsaleTest, AnotherSaleOfTheShiftAddsToTheSameItemLine)
{
    addPayment(u"0000000044"_s, 1, 7);
    addLine(1101, 44, 1, u"6901978800019"_s, u"听"_s, 2.5, 1, 2.5);
    ASSERT_TRUE(store.db().transaction());
    EXPECT_EQ(spMdsale(store.db(), 42, kBank, kHouse, 1), 1);
    EXPECT_EQ(spMdsale(store.db(), 44, kBank, kHouse, 1), 1);
    ASSERT_TRUE(store.db().commit());

    EXPECT_EQ(totals(u"buy_goods"_s, 7).value(u"100001/听"_s),
              u"3 8.5 %1 可口可乐330ml"_s.arg(8.5 / 3));
    EXPECT_DOUBLE_EQ(stock(1, kHouse), 480 - 2 - 24 - 1);
}

TEST_F(SpMdsaleTest, AReturnPutsItsPiecesBackAndAddsToTheShiftReturns)
{
    ASSERT_TRUE(store.db().transaction());
    EXPECT_EQ(spMdsale(store.db(), 43, kBank, kHouse, 2), 1);
    ASSERT_TRUE(store.db().commit());

    EXPECT_DOUBLE_EQ(stock(1, kHouse), 481);
    EXPECT_EQ(totals(u"buy_goods2"_s, 7),
              (QMap<QString, QString>{{u"100001/听"_s, u"1 3 3 可口可乐330ml"_s}}));
    EXPECT_TRUE(totals(u"buy_goods"_s, 7).isEmpty());
}

TEST_F(SpMdsaleTest, RefusesWhatIsNotACommittedSaleOrReturnAndChangesNothing)
{
    addPayment(u"0000000045"_s, 1, 7);  // a payment record without lines
    struct Case {
        qint64 number;
        int flag;
    };
    const Case cases[] = {{99, 1}, {42, 2}, {43, 1}, {42, 3}, {42, 0}, {45, 1}};
    ASSERT_TRUE(store.db().transaction());
    for (const Case &c : cases)
        EXPECT_EQ(spMdsale(store.db(), c.number, kBank, kHouse, c.flag), 0)
            << c.number << " flag " << c.flag;
    ASSERT_TRUE(store.db().commit());

    EXPECT_DOUBLE_EQ(stock(1, kHouse), 480);
    EXPECT_DOUBLE_EQ(stock(2, kHouse), 100);
    EXPECT_TRUE(totals(u"buy_goods"_s, 7).isEmpty());
    EXPECT_TRUE(totals(u"buy_goods2"_s, 7).isEmpty());
}

TEST_F(SpMdsaleTest, TheCallersRollbackUndoesEverything)
{
    ASSERT_TRUE(store.db().transaction());
    EXPECT_EQ(spMdsale(store.db(), 42, kBank, kHouse, 1), 1);
    ASSERT_TRUE(store.db().rollback());

    EXPECT_DOUBLE_EQ(stock(1, kHouse), 480);
    EXPECT_TRUE(totals(u"buy_goods"_s, 7).isEmpty());
}

TEST_F(SpMdsaleTest, ADatabaseErrorAnswersMinusOne)
{
    store.run(u"drop table produits"_s);
    ASSERT_TRUE(store.db().transaction());
    EXPECT_EQ(spMdsale(store.db(), 42, kBank, kHouse, 1), -1);
    ASSERT_TRUE(store.db().rollback());
}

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
        store.run(u"insert into login (id, user_code, user_name) values (2, '1001', '王芳'), (3, '1002', '李强')"_s);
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

    MemoryStore store;
};

TEST_F(FinacTest, ListsTheLinesOfTheShiftAndDayWithReturnsNegative)
{
    QSqlQuery query(store.db());
    ASSERT_TRUE(query.prepare(QString::fromUtf16(kFinacMdsaleDetialSqlite)));
    query.bindValue(u":a"_s, u"001"_s);
    query.bindValue(u":b"_s, u"01"_s);
    query.bindValue(u":c"_s, u"02"_s);
    query.bindValue(u":d"_s, u"2026-03-05"_s);
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();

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
