#include "memory_store.h"
#include "terminal/schema/demo_seed.h"

#include <QCryptographicHash>
#include <QTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kHardid = u"WD-WCC4N1234567"_s;

class DemoSeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(store.created()) << store.error().toStdString();
        QString error;
        ASSERT_TRUE(seedDemoStore(store.db(), kHardid, &error)) << error.toStdString();
    }

    MemoryStore store;
};

// A GS1 code is valid when its digits, weighted 3 and 1 alternating from the right with the
// check digit weighted 1, add up to a multiple of 10.
bool validGs1(const QString &code)
{
    int sum = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const int digit = code.at(code.size() - 1 - i).digitValue();
        if (digit < 0)
            return false;
        sum += digit * (i % 2 == 0 ? 1 : 3);
    }
    return sum % 10 == 0;
}

TEST_F(DemoSeedTest, EveryMinuteOfTheDayFindsTheShiftThatContainsIt)
{
    // The shift start's choice: the earliest-starting shift whose end today has not passed.
    QSqlQuery query(store.db());
    ASSERT_TRUE(query.prepare(
        u"select workid, start from M_workid where macid = :a"
        u" and datetime(:day || ' ' || ends || ':00') >= :now"
        u" order by datetime(:day2 || ' ' || start || ':00') limit 1"_s));
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const QString time = QTime(minute / 60, minute % 60).toString(u"HH:mm"_s);
        query.bindValue(u":a"_s, u"001"_s);
        query.bindValue(u":day"_s, u"2026-03-05"_s);
        query.bindValue(u":day2"_s, u"2026-03-05"_s);
        query.bindValue(u":now"_s, u"2026-03-05 %1:00"_s.arg(time));
        ASSERT_TRUE(query.exec());
        ASSERT_TRUE(query.next()) << "no shift at " << time.toStdString();
        EXPECT_LE(query.value(1).toString(), time) << time.toStdString();
    }
}

TEST_F(DemoSeedTest, RegistersThisMachineAsTerminal01OfStore001NotYetStarted)
{
    QSqlQuery query = store.run(u"select macid, posid, state from m_poslist where hardid=:A"_s,
                                {kHardid});
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toString(), u"001"_s);
    EXPECT_EQ(query.value(1).toString(), u"01"_s);
    EXPECT_EQ(query.value(2).toString(), u"未开始"_s);

    query = store.run(u"select bankid, houseid, bankrate from m_mac where macid=:A"_s, {u"001"_s});
    ASSERT_TRUE(query.next());
    EXPECT_FALSE(query.value(0).toString().isEmpty());
    EXPECT_FALSE(query.value(1).toString().isEmpty());
    EXPECT_DOUBLE_EQ(query.value(2).toDouble(), 0.006);

    EXPECT_EQ(store.scalar(u"select fix from T_bianhao where bianhao_type='店销' and isok=1"_s),
              QVariant(u"XS"_s));
}

TEST_F(DemoSeedTest, OperatorsLogInWithTheirCodeAsPassword)
{
    struct Case {
        const char *code;
        bool atTerminal;
        const char *power61;
        bool mayReturn;
    };
    const Case cases[] = {
        {"admin", true, "1", true},
        {"1001", true, "1", true},
        {"1002", true, "1", false},
        {"1003", false, "", false},
        {"1004", true, "0", true},
    };
    for (const Case &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        QSqlQuery query = store.run(
            u"select id,user_name,user_pwd,SUBSTRING(quanxian6,1,1) power61 from login "
            u"where user_code=:uid and ( id=1 or  ispos=1 )"_s,
            {code});
        ASSERT_EQ(query.next(), c.atTerminal) << c.code;
        if (!c.atTerminal)
            continue;
        const QString digest = QString::fromLatin1(
            QCryptographicHash::hash(code.toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
        EXPECT_EQ(query.value(2).toString(), digest) << c.code;
        EXPECT_EQ(query.value(3).toString(), QString::fromLatin1(c.power61)) << c.code;

        const QString rights = store.scalar(u"select quanxian6 from login where user_code=?"_s,
                                            {code}).toString();
        ASSERT_GE(rights.size(), 9) << c.code;
        EXPECT_EQ(rights.at(8) == u'1', c.mayReturn) << c.code;
    }
}

TEST_F(DemoSeedTest, ActiveItemsAreFoundByTheirUnitAndCaseBarcodes)
{
    QSqlQuery items = store.run(
        u"select id, goods_bar, goods_bigbar, goods_unit1, goods_unit2, goods_num"
        u" from goods where goods_stop = 0"_s);
    int count = 0;
    while (items.next()) {
        ++count;
        const QString bar = items.value(1).toString();
        const QString bigbar = items.value(2).toString();
        EXPECT_EQ(bar.size(), 13) << bar.toStdString();
        EXPECT_TRUE(validGs1(bar)) << bar.toStdString();
        EXPECT_EQ(store.scalar(u"select a.goods_id from m_goods a ,goods b "
                               u" where  macid=:a  and  a.goods_id=b.id and b.goods_stop=0"
                               u" and (   b.goods_code=:code or b.goods_bar=:barcode )"_s,
                               {u"001"_s, bar, bar}),
                  items.value(0));
        if (!bigbar.isEmpty()) {
            EXPECT_TRUE(validGs1(bigbar)) << bigbar.toStdString();
            EXPECT_LE(bigbar.size(), 15);
            EXPECT_GT(items.value(5).toDouble(), 1);
            EXPECT_NE(items.value(3), items.value(4));
            EXPECT_EQ(store.scalar(u"select a.bprice from m_goods a ,goods b "
                                   u" where  macid=:a  and  a.goods_id=b.id and b.goods_stop=0"
                                   u" and ( b.goods_bigbar=:barcode )"_s,
                                   {u"001"_s, bigbar}).toDouble() > 0,
                      true) << bigbar.toStdString();
        }
        EXPECT_TRUE(store.scalar(u"select 1 from produits where goods_id=:a and house_id=:b"_s,
                                 {items.value(0), u"1"_s}).isValid());
    }
    EXPECT_GE(count, 30);
}

TEST_F(DemoSeedTest, ShowsEveryKindOfPriceAndAStockRefusal)
{
    struct Case {
        const char *what;
        const char *condition;
    };
    const Case cases[] = {
        {"special price", "select count(*) from m_goods where lowprice > 0 and lowprice < price"},
        {"member price", "select count(*) from m_goods where memprice > 0 and memprice < price"},
        {"case price", "select count(*) from m_goods where bprice > 0"},
        {"volume price", "select count(*) from m_goods where groupbuy > 0 and groupbuyprice < price"},
        {"case volume price", "select count(*) from m_goods where bgroupbuy > 0 and bgroupbuyprice < bprice"},
        {"empty stock", "select count(*) from produits where produits_number < 1"},
        {"stopped item", "select count(*) from goods where goods_stop <> 0"},
        {"partner price", "select count(*) from conacts_goods c join contacts p on p.id = c.con_id"},
        {"stored-value card", "select count(*) from m_czk c join m_hyda m on m.code = c.cardno"},
    };
    for (const Case &c : cases)
        EXPECT_GT(store.scalar(QString::fromLatin1(c.condition)).toInt(), 0) << c.what;
}

TEST_F(DemoSeedTest, TheBackOfficeColumnsOfTheStoreItemsAgreeWithTheItems)
{
    // The lookups select a.* beside b.goods_name name and b.goods_code code: either may be read.
    EXPECT_EQ(store.scalar(u"select count(*) from m_goods a join goods b on b.id = a.goods_id"
                           u" where a.name <> b.goods_name or a.code <> b.goods_code"_s)
                  .toInt(),
              0);
}

TEST_F(DemoSeedTest, OnePromotionRunsAndOneHasEnded)
{
    const QString now = u"2026-03-05 12:00:00"_s;
    const QString running = u"select count(*) from m_cxsetup a ,m_xscx b where a.id =b.id"
                            u" and b.macid =:A and datetime(date(rq_e) || ' ' || time_e || ':00') > :now"_s;
    const QString ended = u"select count(*) from m_cxsetup a ,m_xscx b where a.id =b.id"
                          u" and b.macid =:A and datetime(date(rq_e) || ' ' || time_e || ':00') <= :now"_s;
    EXPECT_GT(store.scalar(running, {u"001"_s, now}).toInt(), 0);
    EXPECT_GT(store.scalar(ended, {u"001"_s, now}).toInt(), 0);
}

TEST_F(DemoSeedTest, OneMemberHasLapsed)
{
    const QString now = u"2026-03-05 12:00:00"_s;
    EXPECT_GT(store.scalar(u"select count(*) from m_hyda where yxq > ?"_s, {now}).toInt(), 0);
    EXPECT_EQ(store.scalar(u"select count(*) from m_hyda where yxq <= ?"_s, {now}).toInt(), 1);
}

TEST(DemoSeed, ASecondSeedChangesNothing)
{
    MemoryStore store;
    QString error;
    ASSERT_TRUE(seedDemoStore(store.db(), kHardid, &error)) << error.toStdString();
    const QVariant items = store.scalar(u"select count(*) from goods"_s);

    EXPECT_FALSE(seedDemoStore(store.db(), u"OTHER-DISK"_s, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(store.scalar(u"select count(*) from goods"_s), items);
    EXPECT_FALSE(store.scalar(u"select 1 from m_poslist where hardid = 'OTHER-DISK'"_s).isValid());
}

TEST(DemoSeed, RegistersAMachineWhoseDiskSerialCannotBeRead)
{
    MemoryStore store;
    QString error;
    ASSERT_TRUE(seedDemoStore(store.db(), QString(), &error)) << error.toStdString();
    EXPECT_EQ(store.scalar(u"select posid from m_poslist where hardid =:A"_s, {u""_s}),
              QVariant(u"01"_s));
}

TEST(DemoSeed, RefusesAStoreWithoutTheSchema)
{
    MemoryStore store(MemoryStore::Schema::Empty);
    QString error;
    EXPECT_FALSE(seedDemoStore(store.db(), kHardid, &error));
    EXPECT_TRUE(error.contains(u"m_mac"_s)) << error.toStdString();
}

}  // namespace
