/*
 * Checks the seeded demo shop against the statements the till sends. Each DemoSeedTest case starts
 * from a fresh MemoryStore that has the schema and one seed for kHardid, then queries the store
 * directly. The DemoSeed cases build their own store to check failure paths and edge cases: a
 * second seed, a null disk serial, and a store without tables.
 */
#include "memory_store.h"
#include "terminal/schema/demo_seed.h"

#include <QCryptographicHash>
#include <QTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Sample disk serial; the registration test looks up the terminal row by it.
const QString kHardid = u"WD-WCC4N1234567"_s;

class DemoSeedTest : public ::testing::Test {
protected:
    // Both steps assert, so a test body never runs on an unseeded store.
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
    // Worked: 16901978800016 read from the right weighs 6×1 and then the same digits as in the
    // check-digit computation, whose sum was 104, giving 110, a multiple of 10. Any non-digit
    // fails at once.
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
    // Worked: at 08:00 shift 01 ends at 08:00:00, which is not before now, and it starts earliest,
    // so 01 is picked. At 23:59 shift 03's end equals now and still qualifies.
    ASSERT_TRUE(query.prepare(
        u"select workid, start from M_workid where macid = :a"
        u" and datetime(:day || ' ' || ends || ':00') >= :now"
        u" order by datetime(:day2 || ' ' || start || ':00') limit 1"_s));
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const QString time = QTime(minute / 60, minute % 60).toString(u"HH:mm"_s);
        query.bindValue(u":a"_s, u"001"_s);
        // The same date is bound under two names, :day and :day2, so each placeholder is bound
        // once.
        query.bindValue(u":day"_s, u"2026-03-05"_s);
        query.bindValue(u":day2"_s, u"2026-03-05"_s);
        query.bindValue(u":now"_s, u"2026-03-05 %1:00"_s.arg(time));
        ASSERT_TRUE(query.exec());
        ASSERT_TRUE(query.next()) << "no shift at " << time.toStdString();
        // The times are zero-padded HH:mm, so comparing them as strings orders them by time.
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

    // Besides the terminal row, checks that the store profile has a bank and warehouse id and the
    // 0.006 rate.
    query = store.run(u"select bankid, houseid, bankrate from m_mac where macid=:A"_s, {u"001"_s});
    ASSERT_TRUE(query.next());
    EXPECT_FALSE(query.value(0).toString().isEmpty());
    EXPECT_FALSE(query.value(1).toString().isEmpty());
    EXPECT_DOUBLE_EQ(query.value(2).toDouble(), 0.006);

    // The sales numbering prefix is found by its type together with the enabled flag.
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
        // The statement admits admin id 1 or any operator with ispos=1, so 1003 is not found even
        // with full rights. power61 is the first character of the rights.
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
        // at(8) is the ninth character, the returns right; 1002's rights have '0' there.
        EXPECT_EQ(rights.at(8) == u'1', c.mayReturn) << c.code;
    }
}

TEST_F(DemoSeedTest, ActiveItemsAreFoundByTheirUnitAndCaseBarcodes)
{
    // Stopped items are left out because every lookup filters on goods_stop=0.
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
        // The piece lookup matches code or barcode; binding the barcode to both checks that the
        // barcode path finds the same id.
        EXPECT_EQ(store.scalar(u"select a.goods_id from m_goods a ,goods b "
                               u" where  macid=:a  and  a.goods_id=b.id and b.goods_stop=0"
                               u" and (   b.goods_code=:code or b.goods_bar=:barcode )"_s,
                               {u"001"_s, bar, bar}),
                  items.value(0));
        if (!bigbar.isEmpty()) {
            EXPECT_TRUE(validGs1(bigbar)) << bigbar.toStdString();
            // Case barcodes come out as 14 digits, within this bound.
            EXPECT_LE(bigbar.size(), 15);
            // A case must hold more than one piece, use its own unit and have a case price reached
            // through its barcode.
            EXPECT_GT(items.value(5).toDouble(), 1);
            EXPECT_NE(items.value(3), items.value(4));
            EXPECT_EQ(store.scalar(u"select a.bprice from m_goods a ,goods b "
                                   u" where  macid=:a  and  a.goods_id=b.id and b.goods_stop=0"
                                   u" and ( b.goods_bigbar=:barcode )"_s,
                                   {u"001"_s, bigbar}).toDouble() > 0,
                      true) << bigbar.toStdString();
        }
        // A valid value stands for "a row exists", here a stock row in warehouse 1.
        EXPECT_TRUE(store.scalar(u"select 1 from produits where goods_id=:a and house_id=:b"_s,
                                 {items.value(0), u"1"_s}).isValid());
    }
    // The seed lists 34 items with one stopped, so 33 are counted.
    EXPECT_GE(count, 30);
}

TEST_F(DemoSeedTest, ShowsEveryKindOfPriceAndAStockRefusal)
{
    struct Case {
        const char *what;
        const char *condition;
    };
    // Each kind must occur at least once, e.g. a lowprice of 6.90 under a price of 7.50 gives the
    // special price, and a zero stock gives the refusal.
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

// Any item whose m_goods copy of its name or code differs from goods is counted; none may differ.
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
    // date(rq_e) drops the stored midnight so that time_e can be appended; with now fixed,
    // promotion 1 counts as running and promotion 2 as ended.
    const QString running = u"select count(*) from m_cxsetup a ,m_xscx b where a.id =b.id"
                            u" and b.macid =:A and datetime(date(rq_e) || ' ' || time_e || ':00') > :now"_s;
    const QString ended = u"select count(*) from m_cxsetup a ,m_xscx b where a.id =b.id"
                          u" and b.macid =:A and datetime(date(rq_e) || ' ' || time_e || ':00') <= :now"_s;
    EXPECT_GT(store.scalar(running, {u"001"_s, now}).toInt(), 0);
    EXPECT_GT(store.scalar(ended, {u"001"_s, now}).toInt(), 0);
}

// The lookups of the till, as the statements send them, each find their demo row.
TEST_F(DemoSeedTest, TheTillsLookupsFindTheirDemoRows)
{
    static const char16_t kMember[] = u"select * from m_hyda where code=:code or lxdh=:ph";
    static const char16_t kPartnerPiece[] =
        u"select a.*,b.goods_name name  ,b.goods_bar ,b.goods_code code ,b.goods_unit1,"
        u"b.goods_unit2,b.goods_num from conacts_goods a ,goods b "
        u" where a.con_id=:uid and  a.goods_id=b.id and b.goods_stop=0 and "
        u"(   b.goods_code=:code or b.goods_bar=:code )";
    static const char16_t kPartnerCase[] =
        u"select a.*,b.goods_name name  ,b.goods_bar ,b.goods_code code ,b.goods_unit1,"
        u"b.goods_unit2,b.goods_num,b.goods_bigbar from conacts_goods a ,goods b "
        u" where a.con_id=:uid and  a.goods_id=b.id and b.goods_stop=0 and "
        u"( b.goods_code=:code or b.goods_bigbar=:code )";
    static const char16_t kItemPicker[] =
        u"select goods_name,goods_bigbar barcode ,goods_unit2,bprice,'是' isbig from m_goods a,"
        u"goods b  where a.goods_id = b.id and b.goods_stop=0  and "
        u"( b.goods_bigbar like :c  or b.goods_letter like :c ) and a.macid=:e "
        u"union "
        u"select goods_name,goods_bar barcode ,goods_unit1,price ,'否' isbig from m_goods a,"
        u"goods b  where a.goods_id = b.id and b.goods_stop=0  and "
        u"(goods_code like :c or goods_bar like  :c  or b.goods_letter like :c )and a.macid=:e";
    static const char16_t kVolumePrice[] =
        u"select a.*,b.goods_bar, b.goods_bigbar  from m_goods a,goods b where a.goods_id=b.id"
        u" and  a.goods_id=:a and macid=:b";
    struct Case {
        const char16_t *what;
        const char16_t *statement;
        QVariantMap values;
        const char16_t *column;
        QString expected;
    };
    // Values are bound by placeholder name from a QVariantMap; one input is bound to both :code
    // and :ph so it matches either a card number or a telephone.
    const Case cases[] = {
        {u"member by card", kMember, {{u":code"_s, u"88000001"_s}, {u":ph"_s, u"88000001"_s}},
         u"name", u"张伟"_s},
        {u"member by telephone", kMember,
         {{u":code"_s, u"13900139002"_s}, {u":ph"_s, u"13900139002"_s}}, u"name", u"李娜"_s},
        {u"partner piece by code", kPartnerPiece, {{u":uid"_s, u"1"_s}, {u":code"_s, u"100001"_s}},
         u"price", u"2.6"_s},
        {u"partner piece by barcode", kPartnerPiece,
         {{u":uid"_s, u"2"_s}, {u":code"_s, u"6902499000292"_s}}, u"price", u"1.7"_s},
        {u"partner case by case barcode", kPartnerCase,
         {{u":uid"_s, u"1"_s}, {u":code"_s, u"16901978800016"_s}}, u"bigprice", u"60"_s},
        {u"picker by initials, case row", kItemPicker, {{u":c"_s, u"%KKKL%"_s}, {u":e"_s, u"001"_s}},
         u"barcode", u"16901978800016"_s},
        {u"picker by part of a barcode, piece row", kItemPicker,
         {{u":c"_s, u"%692127300004%"_s}, {u":e"_s, u"001"_s}}, u"goods_name", u"农夫山泉550ml"_s},
        {u"volume price", kVolumePrice, {{u":a"_s, u"1"_s}, {u":b"_s, u"001"_s}}, u"groupbuy",
         u"6"_s},
    };
    for (const Case &c : cases) {
        const std::string what = QString::fromUtf16(c.what).toStdString();
        QSqlQuery query(store.db());
        ASSERT_TRUE(query.prepare(QString::fromUtf16(c.statement))) << what;
        for (auto value = c.values.cbegin(); value != c.values.cend(); ++value)
            query.bindValue(value.key(), value.value());
        ASSERT_TRUE(query.exec()) << what << ": " << query.lastError().text().toStdString();
        QStringList found;
        while (query.next())
            found << query.value(QString::fromUtf16(c.column)).toString();
        // A lookup passes when any returned row holds the expected text. The picker's union
        // returns both case and piece rows, and prices are read as text, so 2.60 is expected as
        // 2.6 and 60.00 as 60.
        EXPECT_TRUE(found.contains(c.expected)) << what << ": " << found.join(u' ').toStdString();
    }
}

TEST_F(DemoSeedTest, OneMemberHasLapsed)
{
    const QString now = u"2026-03-05 12:00:00"_s;
    // Expiry is compared as zero-padded text, which orders these date-times correctly; exactly one
    // member expires at or before the fixed now.
    EXPECT_GT(store.scalar(u"select count(*) from m_hyda where yxq > ?"_s, {now}).toInt(), 0);
    EXPECT_EQ(store.scalar(u"select count(*) from m_hyda where yxq <= ?"_s, {now}).toInt(), 1);
}

TEST(DemoSeed, ASecondSeedChangesNothing)
{
    MemoryStore store;
    QString error;
    ASSERT_TRUE(seedDemoStore(store.db(), kHardid, &error)) << error.toStdString();
    const QVariant items = store.scalar(u"select count(*) from goods"_s);

    // The second seed fails and rolls back: goods keep their count, and the other serial is not
    // registered.
    EXPECT_FALSE(seedDemoStore(store.db(), u"OTHER-DISK"_s, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(store.scalar(u"select count(*) from goods"_s), items);
    EXPECT_FALSE(store.scalar(u"select 1 from m_poslist where hardid = 'OTHER-DISK'"_s).isValid());
}

TEST(DemoSeed, RegistersAMachineWhoseDiskSerialCannotBeRead)
{
    MemoryStore store;
    QString error;
    // A null QString is stored as empty text, so the row is found with hardid ''.
    ASSERT_TRUE(seedDemoStore(store.db(), QString(), &error)) << error.toStdString();
    EXPECT_EQ(store.scalar(u"select posid from m_poslist where hardid =:A"_s, {u""_s}),
              QVariant(u"01"_s));
}

TEST(DemoSeed, RefusesAStoreWithoutTheSchema)
{
    MemoryStore store(MemoryStore::Schema::Empty);
    QString error;
    EXPECT_FALSE(seedDemoStore(store.db(), kHardid, &error));
    // seedStore's first insert targets m_mac, and TableWriter puts the table name before the
    // driver error.
    EXPECT_TRUE(error.contains(u"m_mac"_s)) << error.toStdString();
}

}  // namespace
