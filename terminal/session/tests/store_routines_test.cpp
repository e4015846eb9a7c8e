/*
 * Checks sp_mdsale, which a till calls when it commits a sale or a return. The fixture creates one
 * SQLite store with two items and their stock on a separate connection. It then opens two Tdm
 * tills on that store, with posid 01 and 02 and shift documents 7 and 8. A commit writes lines to
 * m_sales_d and a payment record to m_syfk_m, then calls sp_mdsale inside a TransactionScope and
 * commits only when the call is accepted. The tests read stock from produits and per-shift totals
 * from buy_goods (sales) and buy_goods2 (returns). A refused or uncommitted call must leave all of
 * these as they were.
 */
#include "terminal/session/store_routines.h"

#include "terminal/schema/store_schema.h"
#include "terminal/session/clock.h"
#include "terminal/session/database_error.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"
#include "terminal/session/testing/test_application.h"
#include "terminal/session/transaction_scope.h"

#include <QFile>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

using namespace Qt::StringLiterals;

// GoogleTest finds this overload and prints QString values as quoted text in failure messages.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// House ids and the bank id are passed to sp_mdsale. kSale and kReturn are the flag, which is also
// written as inorout in the payment record.
constexpr int kHouse = 1;
constexpr int kOtherHouse = 2;
constexpr int kBank = 1;
constexpr int kSale = 1;
constexpr int kReturn = 2;

// One row of m_sales_d. The amount je is not stored here but computed as price times quantity when
// the row is written.
struct Line {
    qint64 id;
    int goodid;
    QString barcode;
    QString unit;
    double price;
    double quantity;
};

// The lines of one sale at terminal 01: two cans and a case of 24 of one item.
const QList<Line> kColaLines = {
    {1001, 1, u"6901978800019"_s, u"听"_s, 3.0, 2},
    {1002, 1, u"16901978800016"_s, u"箱"_s, 66.0, 1},
};
// The lines of one sale at terminal 02: three bags of another item.
const QList<Line> kNoodleLines = {
    {2001, 2, u"6902010000102"_s, u"袋"_s, 4.5, 3},
};

// Terminals 01 and 02 of store 001, each on its own connection to one store file and each with
// its own shift document (7 and 8). Two items, the first also sold by the case of 24; stock in
// the store's warehouse 1 and in a warehouse 2 that no sale of the store touches.
class StoreRoutinesTest : public ::testing::Test {
protected:
    // Each till owns its Tdm. posid is written into every line and payment it makes, and buyid
    // picks its shift document in the totals tables.
    struct Till {
        std::unique_ptr<Tdm> dm;
        QString posid;
        int buyid;
    };

    void SetUp() override
    {
        ensureTestApplication();
        ASSERT_TRUE(dir.isValid());
        setUpBackOffice();
        QFile link(dir.filePath(u"Link.ini"_s));
        ASSERT_TRUE(link.open(QIODevice::WriteOnly));
        link.write("[POS]\r\nEmbeddedStore=store.db\r\n");
        link.close();
        // Both tills read the same Link.ini and open the same store.db, each on its own
        // connection.
        for (Till *till : {&till01, &till02}) {
            till->dm = std::make_unique<Tdm>(dir.path(), serverClock);
            TerminalContext context;
            ASSERT_TRUE(till->dm->OpenDatabase(context));
        }
    }

    // The shop is set up on a connection of its own, so the tills start having inserted nothing.
    void setUpBackOffice()
    {
        const QString connection = u"back-office"_s;
        {
            // A named connection keeps clear of the tills' connections. The inner block destroys
            // the handle before removeDatabase, which Qt needs so that no open copy remains.
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection);
            db.setDatabaseName(dir.filePath(u"store.db"_s));
            ASSERT_TRUE(db.open());
            QString error;
            ASSERT_TRUE(createEmbeddedStore(db, &error)) << error.toStdString();
            run(db, u"insert into goods (id, goods_code, goods_name, goods_bar, goods_bigbar,"
                    u" goods_unit1, goods_unit2, goods_num) values"
                    u" (1, '100001', '可口可乐330ml', '6901978800019', '16901978800016', '听', '箱', 24),"
                    u" (2, '100010', '康师傅红烧牛肉面', '6902010000102', '', '袋', '袋', 1)"_s);
            // As the stock checks read these rows, item 1 has 480 in warehouse 1, item 2 has 100
            // in warehouse 1, and item 1 has 50 in warehouse 2.
            run(db, u"insert into produits values (1, 1, 480, 2.1), (2, 1, 100, 3.1), (1, 2, 50, 2.1)"_s);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    // Values bind by position. A failed prepare or exec fails the test with the driver's text and
    // returns only from run.
    static void run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
    {
        QSqlQuery query(db);
        ASSERT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values.at(i));
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }

    static void writeLines(Till &till, qint64 number, int flag, const QList<Line> &lines)
    {
        // je is price times quantity, e.g. 3.0 × 2 = 6 for the cans. sfcx holds one text for
        // return lines and another for sale lines, so the flag decides which text is written.
        for (const Line &line : lines)
            run(till.dm->UniConnection1(),
                u"insert into m_sales_d (id, saleid, goodid, spcode, spname, unit, dj, sl, je,"
                u" zkje, sfcx, macid, posid) values (?, ?, ?, ?, 'line', ?, ?, ?, ?, 0, ?, '001', ?)"_s,
                {line.id, number, line.goodid, line.barcode, line.unit, line.price, line.quantity,
                 line.price * line.quantity, flag == kReturn ? u"退货"_s : u"否"_s, till.posid});
    }

    static void writePayment(Till &till, qint64 number, int flag)
    {
        // The payment record ties the number, the flag and the till's shift document together.
        run(till.dm->UniConnection1(),
            u"insert into m_syfk_m (saleid, inorout, buyid, macid, posid) values (?, ?, ?, '001', ?)"_s,
            {number, flag, till.buyid, till.posid});
    }

    // What the till's commit does: lines, payment record, the procedure, commit on 1.
    static int commitAt(Till &till, qint64 number, int flag, const QList<Line> &lines)
    {
        // The scope opens first, so the lines, the payment record and the routine's own changes
        // share one transaction. If the routine does not accept, the scope ends without a commit,
        // which rolls everything back.
        TransactionScope scope(*till.dm);
        writeLines(till, number, flag, lines);
        writePayment(till, number, flag);
        const int val = sp_mdsale(*till.dm, number, kBank, kHouse, flag);
        if (val == kSpMdsaleAccepted)
            scope.commit();
        return val;
    }

    QVariant scalar(const QString &sql, const QVariantList &values = {})
    {
        // All reads go through till01's connection. They see till02's rows only once till02 has
        // committed.
        QSqlQuery query(till01.dm->UniConnection1());
        EXPECT_TRUE(query.prepare(sql));
        for (qsizetype i = 0; i < values.size(); ++i)
            query.bindValue(int(i), values.at(i));
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
        // A query with no row yields a null QVariant.
        return query.next() ? query.value(0) : QVariant();
    }

    double stock(int goodsId, int house)
    {
        return scalar(u"select produits_number from produits where goods_id=? and house_id=?"_s,
                      {goodsId, house}).toDouble();
    }

    // code/unit -> "number money price name" of one shift document's lines
    QMap<QString, QString> totals(const QString &table, int buyId)
    {
        QMap<QString, QString> lines;
        QSqlQuery query(till01.dm->UniConnection1());
        EXPECT_TRUE(query.exec(u"select goods_code, goods_unit1, goods_number, goods_money,"
                               u" goods_price, goods_name from %1 where buy_id=%2"_s
                                   .arg(table).arg(buyId)));
        while (query.next())
            lines.insert(query.value(0).toString() + u'/' + query.value(1).toString(),
                         u"%1 %2 %3 %4"_s.arg(query.value(2).toDouble())
                             .arg(query.value(3).toDouble())
                             .arg(query.value(4).toDouble())
                             .arg(query.value(5).toString()));
        return lines;
    }

    QTemporaryDir dir;
    SettableClock serverClock{QDateTime(QDate(2026, 3, 5), QTime(13, 0))};
    // till01 starts with no Tdm, and SetUp fills it in.
    Till till01{nullptr, u"01"_s, 7};
    Till till02{nullptr, u"02"_s, 8};
};

TEST_F(StoreRoutinesTest, TwoTillsSharingNumbersEachCountOnlyTheirOwnSaleAndReturn)
{
    // Both tills use number 42, so each routine must pick its lines by posid as well as by number.
    ASSERT_EQ(commitAt(till01, 42, kSale, kColaLines), kSpMdsaleAccepted);
    ASSERT_EQ(commitAt(till02, 42, kSale, kNoodleLines), kSpMdsaleAccepted);

    // Item 1 in warehouse 1 is 480 − 2 cans − 24 for the case (goods_num 24) = 454. Warehouse 2
    // stays at 50.
    EXPECT_DOUBLE_EQ(stock(1, kHouse), 480 - 2 - 24);
    EXPECT_DOUBLE_EQ(stock(2, kHouse), 100 - 3);
    EXPECT_DOUBLE_EQ(stock(1, kOtherHouse), 50);
    EXPECT_EQ(totals(u"buy_goods"_s, till01.buyid),
              (QMap<QString, QString>{{u"100001/听"_s, u"2 6 3 可口可乐330ml"_s},
                                      {u"100001/箱"_s, u"1 66 66 可口可乐330ml"_s}}));
    EXPECT_EQ(totals(u"buy_goods"_s, till02.buyid),
              (QMap<QString, QString>{{u"100010/袋"_s, u"3 13.5 4.5 康师傅红烧牛肉面"_s}}));

    // Returns with the same number 43 at both tills add the stock back: 454 + 1 and 97 + 2. They
    // land in buy_goods2 and leave the buy_goods rows as they were.
    ASSERT_EQ(commitAt(till01, 43, kReturn, {{1003, 1, u"6901978800019"_s, u"听"_s, 3.0, 1}}),
              kSpMdsaleAccepted);
    ASSERT_EQ(commitAt(till02, 43, kReturn, {{2003, 2, u"6902010000102"_s, u"袋"_s, 4.5, 2}}),
              kSpMdsaleAccepted);

    EXPECT_DOUBLE_EQ(stock(1, kHouse), 480 - 2 - 24 + 1);
    EXPECT_DOUBLE_EQ(stock(2, kHouse), 100 - 3 + 2);
    EXPECT_EQ(totals(u"buy_goods2"_s, till01.buyid),
              (QMap<QString, QString>{{u"100001/听"_s, u"1 3 3 可口可乐330ml"_s}}));
    EXPECT_EQ(totals(u"buy_goods2"_s, till02.buyid),
              (QMap<QString, QString>{{u"100010/袋"_s, u"2 9 4.5 康师傅红烧牛肉面"_s}}));
    EXPECT_EQ(totals(u"buy_goods"_s, till01.buyid).size(), 2);
    EXPECT_EQ(totals(u"buy_goods"_s, till02.buyid).size(), 1);
}

TEST_F(StoreRoutinesTest, AnotherSaleOfTheShiftAddsToTheSameItemLine)
{
    ASSERT_EQ(commitAt(till01, 42, kSale, kColaLines), kSpMdsaleAccepted);
    ASSERT_EQ(commitAt(till01, 44, kSale, {{1101, 1, u"6901978800019"_s, u"听"_s, 2.5, 1}}),
              kSpMdsaleAccepted);

    // Quantity is 2 + 1 = 3 and money is 6 + 2.5 = 8.5, so the price becomes money over quantity,
    // 8.5 / 3. It is formatted with the same arg call as in totals, so both sides round alike.
    EXPECT_EQ(totals(u"buy_goods"_s, till01.buyid).value(u"100001/听"_s),
              u"3 8.5 %1 可口可乐330ml"_s.arg(8.5 / 3));
    EXPECT_DOUBLE_EQ(stock(1, kHouse), 480 - 2 - 24 - 1);

    // A line without a unit finds its item line again too.
    for (const qint64 sale : {46, 47})
        ASSERT_EQ(commitAt(till01, sale, kSale, {{1200 + sale, 2, u"6902010000102"_s, QString(), 4.5, 1}}),
                  kSpMdsaleAccepted);
    // Two one-bag sales with an empty unit fall on one item line "100010/", giving 2 bags and 9 in
    // money.
    EXPECT_EQ(totals(u"buy_goods"_s, till01.buyid).value(u"100010/"_s), u"2 9 4.5 康师傅红烧牛肉面"_s);
}

TEST_F(StoreRoutinesTest, ATillThatWroteNoPaymentRecordIsRefusedThoughAnotherTillWroteOne)
{
    ASSERT_EQ(commitAt(till02, 42, kSale, kNoodleLines), kSpMdsaleAccepted);

    // till02 wrote a payment record for 42, but till01 did not, so its call is refused. The scope
    // ends without a commit.
    TransactionScope scope(*till01.dm);
    EXPECT_EQ(sp_mdsale(*till01.dm, 42, kBank, kHouse, kSale), kSpMdsaleRefused);
}

TEST_F(StoreRoutinesTest, RefusesWhatIsNotThisTillsJustWrittenSaleOrReturnAndTheRollbackLeavesNothing)
{
    ASSERT_EQ(commitAt(till02, 45, kSale, kNoodleLines), kSpMdsaleAccepted);
    // These counts are taken after till02's committed sale 45 and serve as the baseline that every
    // refused case must return to.
    const QVariant payments = scalar(u"select count(*) from m_syfk_m"_s);
    const QVariant lines = scalar(u"select count(*) from m_sales_d"_s);

    const auto sale42 = [](Till &t) {
        writeLines(t, 42, kSale, kColaLines);
        writePayment(t, 42, kSale);
    };
    const auto return42 = [](Till &t) {
        writeLines(t, 42, kReturn, kColaLines);
        writePayment(t, 42, kReturn);
    };
    const auto saleLinesUnderAReturn42 = [](Till &t) {
        writeLines(t, 42, kSale, kColaLines);
        writePayment(t, 42, kReturn);
    };
    const auto lineAfterPayment42 = [](Till &t) {
        writePayment(t, 42, kSale);
        writeLines(t, 42, kSale, kColaLines);
    };
    // till01 writes only a payment record for 45, while the lines carrying 45 belong to till02.
    const auto paymentOnly45 = [](Till &t) { writePayment(t, 45, kSale); };
    const struct {
        const char *what;
        std::function<void(Till &)> write;
        qint64 number;
        int flag;
    } cases[] = {
        {"another number", sale42, 99, kSale},
        {"a sale called as a return", sale42, 42, kReturn},
        {"a return called as a sale", return42, 42, kSale},
        {"sale lines under a return's payment record", saleLinesUnderAReturn42, 42, kReturn},
        {"flag 3", sale42, 42, 3},
        {"flag 0", sale42, 42, 0},
        {"only another till's lines carry the number", paymentOnly45, 45, kSale},
        {"a line written after the payment record", lineAfterPayment42, 42, kSale},
    };
    for (const auto &c : cases) {
        // A fresh scope each pass is destroyed at the end of the pass, which rolls back that
        // case's rows before the next case.
        TransactionScope scope(*till01.dm);
        c.write(till01);
        EXPECT_EQ(sp_mdsale(*till01.dm, c.number, kBank, kHouse, c.flag), kSpMdsaleRefused) << c.what;
    }

    // Item 1 keeps its 480 and item 2 shows only till02's sale, 100 − 3 = 97.
    EXPECT_DOUBLE_EQ(stock(1, kHouse), 480);
    EXPECT_DOUBLE_EQ(stock(2, kHouse), 97);
    EXPECT_TRUE(totals(u"buy_goods"_s, till01.buyid).isEmpty());
    EXPECT_TRUE(totals(u"buy_goods2"_s, till01.buyid).isEmpty());
    EXPECT_EQ(totals(u"buy_goods"_s, till02.buyid).size(), 1);
    EXPECT_EQ(scalar(u"select count(*) from m_syfk_m"_s), payments);
    EXPECT_EQ(scalar(u"select count(*) from m_sales_d"_s), lines);
}

TEST_F(StoreRoutinesTest, TheCallersRollbackUndoesAnAcceptedSale)
{
    {
        // The routine accepts, but the scope closes without a commit, so its changes and the
        // written rows are undone.
        TransactionScope scope(*till01.dm);
        writeLines(till01, 42, kSale, kColaLines);
        writePayment(till01, 42, kSale);
        EXPECT_EQ(sp_mdsale(*till01.dm, 42, kBank, kHouse, kSale), kSpMdsaleAccepted);
    }

    EXPECT_DOUBLE_EQ(stock(1, kHouse), 480);
    EXPECT_TRUE(totals(u"buy_goods"_s, till01.buyid).isEmpty());
    EXPECT_EQ(scalar(u"select count(*) from m_syfk_m"_s).toInt(), 0);
}

TEST_F(StoreRoutinesTest, ARefusedStatementThrows)
{
    // Dropping produits makes a statement inside the routine fail, and that failure comes out as a
    // DatabaseError exception, not as a refusal code.
    run(till01.dm->UniConnection1(), u"drop table produits"_s);
    TransactionScope scope(*till01.dm);
    writeLines(till01, 42, kSale, kColaLines);
    writePayment(till01, 42, kSale);
    EXPECT_THROW(sp_mdsale(*till01.dm, 42, kBank, kHouse, kSale), DatabaseError);
}

}  // namespace
