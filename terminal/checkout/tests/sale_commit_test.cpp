/*
 * Drives the sale commit against a test store from CommitTest and checks what each write leaves in
 * the tables. Parameterized suites cover three things: how the Less setting puts the tender's
 * discount onto detail lines, the order in which the commit's statements touch each table, and the
 * columns of the payment record. Single tests cover member points, stored-value debits and the
 * terminal and day counters. Each test adds working lines with addLine, calls commit with a Tender
 * and reads the tables back through sql, scalar and readMoney. The refusal suite checks that a
 * failed commit leaves storeContents as it was, and that the same tender commits once the store is
 * mended.
 */
#include "terminal/checkout/sale_commit.h"
#include "terminal/checkout/tests/commit_fixture.h"
#include "terminal/session/store_values.h"

#include <QSqlRecord>

#include <vector>

namespace {

using commit_scenario::memberSale;
using commit_scenario::money;
using commit_scenario::paidTender;

// Expected money columns of one m_sales_d row, written as decimal text for money(). The sl value
// is also the expected backnum.
struct DetailLine {
    const char16_t *dj;
    const char16_t *sl;
    const char16_t *je;
    const char16_t *zkje;
};

// One Less case: the Less setting, the due and discount handed to paidTender, the working lines to
// add, and the m_sales_d rows expected back in id order.
struct LessCase {
    const char *name;
    const char *less;
    double due;
    const char16_t *discount;
    // A fifth value on a line comes back as its zkje whenever the discount is not put onto that
    // line, as the 0.5 and 0.6 cases show.
    std::vector<WorkingLine> lines;
    std::vector<DetailLine> detail;
    // The rate copy carries uflag; the plain copy carries trtype.
    bool rateCopy = false;
};

class LessTest : public CommitTest, public ::testing::WithParamInterface<LessCase> {};

TEST_P(LessTest, PutsTheDiscountOntoTheLinesItNames)
{
    const LessCase &c = GetParam();
    // The cases pin each setting. With 1, the first line priced strictly above the discount is
    // edited, and if there is none the discount is spread over every line at discount/due. With 2,
    // the last such line is edited, and otherwise none. With 3, every line is reduced at the rate
    // and marked with uflag 7. Any other value edits no line.
    context.Less = QString::fromLatin1(c.less);
    for (const WorkingLine &line : c.lines)
        addLine(line);
    const Currency discount = money(c.discount);

    // In every case the due equals the sum of the lines' amounts, e.g. 30 + 70 = 100 in the first
    // one.
    const CommitOutcome outcome = commit(paidTender(c.due, discount));

    ASSERT_EQ(outcome.result, CommitResult::Committed) << outcome.message.toStdString();
    // Detail rows take the working lines' ids (the refusal case collides on 1002), so ordering by
    // id lines them up with the case's lines.
    QSqlQuery detail = sql(QStringLiteral(
        "select dj, sl, je, zkje, uflag, trtype, backnum, workid from m_sales_d order by id"));
    // Ties case: 40 less 9.9 leaves je 30.1, and 30.1 / 4 = 7.525 is written as dj 7.52, rounded
    // to the even hundredth.
    for (const DetailLine &expected : c.detail) {
        ASSERT_TRUE(detail.next());
        // Worked first case: price 3 is not above the discount 5 and price 70 is, so only the
        // second row changes, to dj 65, je 65 and zkje 5, with sl unchanged.
        EXPECT_EQ(readMoney(detail.value(0)), money(expected.dj));
        EXPECT_EQ(readMoney(detail.value(1)), money(expected.sl));
        EXPECT_EQ(readMoney(detail.value(2)), money(expected.je));
        // Worked spread case: a due of 20 and a discount of 5 give a rate of 0.25. The 8 line
        // loses 2 (je 6, dj 6 / 2 = 3) and the 12 line loses 3 (je 9, dj 9 / 4 = 2.25).
        EXPECT_EQ(readMoney(detail.value(3)), money(expected.zkje));
        if (c.rateCopy) {
            // Every row of a rate-copy case carries uflag 7 with a null trtype. Plain rows are the
            // reverse, uflag null and trtype 0.
            EXPECT_EQ(detail.value(4).toInt(), 7);
            EXPECT_TRUE(detail.isNull(5));
        } else {
            EXPECT_TRUE(detail.isNull(4));
            EXPECT_EQ(detail.value(5).toInt(), 0);
        }
        // backnum repeats sl on every row, including the zero-quantity line.
        EXPECT_EQ(readMoney(detail.value(6)), money(expected.sl));
        EXPECT_EQ(detail.value(7).toString(), commit_scenario::kWorkid);
    }
    // There are exactly as many detail rows as working lines.
    EXPECT_FALSE(detail.next());
    // A committed sale leaves no working lines behind in m_sales_t.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from m_sales_t")).toInt(), 0);
    QSqlQuery payment = sql(QStringLiteral("select je, zkje from m_syfk_m"));
    ASSERT_TRUE(payment.next());
    // The payment's je is the due less the discount (100 − 5 = 95 in the first case) and its zkje
    // is the whole discount, even when no line took it.
    EXPECT_EQ(readMoney(payment.value(0)), Currency::fromDouble(c.due) - discount);
    EXPECT_EQ(readMoney(payment.value(1)), discount);
}

// Each case name becomes the test name. Edge cases: a price equal to the discount is not above it
// (Less 2 with prices 3 and 5); a line of zero quantity is passed over for the next one; a due of
// 0 leaves the single line untouched; a discount of 0 keeps the lines' own zkje.
INSTANTIATE_TEST_SUITE_P(
    SaleCommit, LessTest,
    ::testing::Values(
        LessCase{"Less1EditsTheFirstLinePricedAboveTheDiscount", "1", 100, u"5",
                 {{1001, 3, 10, 30}, {1002, 70, 1, 70}},
                 {{u"3", u"10", u"30", u"0"}, {u"65", u"1", u"65", u"5"}}},
        LessCase{"Less1TakesTheFirstOfSeveral", "1", 108, u"5",
                 {{1001, 8, 1, 8}, {1002, 70, 1, 70}, {1003, 3, 10, 30}},
                 {{u"3", u"1", u"3", u"5"}, {u"70", u"1", u"70", u"0"}, {u"3", u"10", u"30", u"0"}}},
        LessCase{"Less2TakesTheLastLinePricedAboveTheDiscount", "2", 108, u"5",
                 {{1001, 8, 1, 8}, {1002, 70, 1, 70}, {1003, 3, 10, 30}},
                 {{u"8", u"1", u"8", u"0"}, {u"65", u"1", u"65", u"5"}, {u"3", u"10", u"30", u"0"}}},
        LessCase{"Less2WithNoLineAboveTheDiscountEditsNone", "2", 40, u"5",
                 {{1001, 3, 10, 30}, {1002, 5, 2, 10}},
                 {{u"3", u"10", u"30", u"0"}, {u"5", u"2", u"10", u"0"}}},
        LessCase{"Less1SpreadsAtTheRateWhenNoLineIsAboveTheDiscount", "1", 20, u"5",
                 {{1001, 4, 2, 8}, {1002, 3, 4, 12}},
                 {{u"3", u"2", u"6", u"2"}, {u"2.25", u"4", u"9", u"3"}}},
        LessCase{"Less3ReducesEveryLineInTheCopy", "3", 20, u"5",
                 {{1001, 4, 2, 8, 0.5}, {1002, 3, 4, 12}},
                 {{u"3", u"2", u"6", u"0.5"}, {u"2.25", u"4", u"9", u"0"}}, true},
        LessCase{"AnotherLessSettingEditsNoLine", "4", 78, u"5",
                 {{1001, 8, 1, 8}, {1002, 70, 1, 70}},
                 {{u"8", u"1", u"8", u"0"}, {u"70", u"1", u"70", u"0"}}},
        LessCase{"TheEditedUnitPriceRoundsTiesToEven", "1", 40, u"9.9",
                 {{1001, 10, 4, 40}},
                 {{u"7.52", u"4", u"30.1", u"9.9"}}},
        LessCase{"WithoutADiscountTheLinesKeepTheirMemberDiscount", "1", 25, u"0",
                 {{1001, 5, 3, 15, 0.6}, {1002, 10, 1, 10}},
                 {{u"5", u"3", u"15", u"0.6"}, {u"10", u"1", u"10", u"0"}}},
        LessCase{"ALineOfNoQuantityDoesNotTakeTheDiscount", "1", 20, u"5",
                 {{1001, 50, 0, 0}, {1002, 20, 1, 20}},
                 {{u"50", u"0", u"0", u"0"}, {u"15", u"1", u"15", u"5"}}},
        LessCase{"NothingDueLeavesNoRateToSpread", "1", 0, u"5",
                 {{1001, 0, 1, 0}},
                 {{u"0", u"1", u"0", u"0"}}}),
    [](const ::testing::TestParamInfo<LessCase> &info) { return std::string(info.param.name); });

// Each write of the commit leaves its mark in a log, in the order the statements ran; the last
// two are the procedure's own.
const char *const kLoggedEvents[] = {
    "insert on m_hyxf",   "update on m_hyda",          "update on m_czk",
    "insert on m_czk_d",  "update on m_sales_t",       "insert on m_sales_d",
    "delete on m_sales_t", "update on m_poslist",      "update on m_mac_daysum_info",
    "insert on m_syfk_m", "update on produits",        "insert on buy_goods",
};

// One ordering case: whether the sale is a member sale, the discount and stored value on a tender
// of 100, and the distinct steps expected in the log.
struct OrderCase {
    const char *name;
    bool member;
    const char16_t *discount;
    const char16_t *storedValue;
    std::vector<QString> steps;
};

class StatementOrderTest : public CommitTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(StatementOrderTest, WritesInTheOrderOfTheCommit)
{
    const OrderCase &c = GetParam();
    // The autoincrement seq records the order in which the triggers fired.
    sql(QStringLiteral("create table commit_log (seq integer primary key autoincrement, step text)"));
    int n = 0;
    for (const char *event : kLoggedEvents)
        sql(QStringLiteral("create trigger log_%1 after %2 begin insert into commit_log (step)"
                           " values ('%2'); end")
                .arg(++n)
                .arg(QLatin1String(event)));
    if (c.member)
        sale = memberSale();
    addLine({1001, 3, 10, 30});
    addLine({1002, 70, 1, 70});

    // The tender pays 100 with the case's discount and stored value, the rest by the default of
    // paidTender.
    ASSERT_EQ(commit(paidTender(100, money(c.discount), money(c.storedValue))).result,
              CommitResult::Committed);

    std::vector<QString> steps;
    QSqlQuery log = sql(QStringLiteral("select step from commit_log order by seq"));
    while (log.next()) {
        // SQLite triggers fire once per row, so a statement that writes several rows logs repeats.
        // These collapse into one step here, while a different event on the same table later
        // (m_sales_t updated, then deleted) still shows twice.
        if (steps.empty() || steps.back() != log.value(0).toString())
            steps.push_back(log.value(0).toString());
    }
    EXPECT_EQ(steps, c.steps);
}

// The plain cash sale runs seven steps with no member, card or m_sales_t update. The member sale
// with discount 5 and stored value 20 runs all twelve events in kLoggedEvents order.
INSTANTIATE_TEST_SUITE_P(
    SaleCommit, StatementOrderTest,
    ::testing::Values(
        OrderCase{"PlainCashSale", false, u"0", u"0",
                  {"insert on m_sales_d", "delete on m_sales_t", "update on m_poslist",
                   "update on m_mac_daysum_info", "insert on m_syfk_m", "update on produits",
                   "insert on buy_goods"}},
        OrderCase{"MemberStoredValueAndDiscount", true, u"5", u"20",
                  {"insert on m_hyxf", "update on m_hyda", "update on m_czk", "insert on m_czk_d",
                   "update on m_sales_t", "insert on m_sales_d", "delete on m_sales_t",
                   "update on m_poslist", "update on m_mac_daysum_info", "insert on m_syfk_m",
                   "update on produits", "insert on buy_goods"}}),
    [](const ::testing::TestParamInfo<OrderCase> &info) { return std::string(info.param.name); });

TEST_F(CommitTest, AMemberSaleRecordsTheConsumptionAndAddsThePoints)
{
    sale = memberSale();
    addLine({1001, 5, 3, 15, 0.6});
    addLine({1002, 10, 1, 10, 0.4});
    Tender tender = paidTender(25);
    // The tender's FLineDiscount of 1 matches the zkje and hyyh read back below, as do the lines'
    // own 0.6 + 0.4.
    tender.FLineDiscount = 1;

    ASSERT_EQ(commit(tender).result, CommitResult::Committed);

    QSqlQuery consumption =
        sql(QStringLiteral("select hyid, saleid, xfje, zkje, macid, posid, jf from m_hyxf"));
    ASSERT_TRUE(consumption.next());
    EXPECT_EQ(consumption.value(0).toInt(), 5);
    // The sale number is kept as an integer in saleid, as the points test's query on saleid = 42
    // shows.
    EXPECT_EQ(consumption.value(1).toLongLong(), 42);
    EXPECT_EQ(readMoney(consumption.value(2)), money(u"25"));
    EXPECT_EQ(readMoney(consumption.value(3)), money(u"1"));
    EXPECT_EQ(consumption.value(4).toString(), QStringLiteral("M01"));
    EXPECT_EQ(consumption.value(5).toString(), QStringLiteral("P01"));
    // Points jf equal the 25 paid here, since nothing is deducted.
    EXPECT_EQ(readMoney(consumption.value(6)), money(u"25"));
    EXPECT_FALSE(consumption.next());

    QSqlQuery members = sql(QStringLiteral("select id, jf, uflag, utime from m_hyda order by id"));
    ASSERT_TRUE(members.next());
    // The sale's member starts at 100 points, as the points test's running total assumes, so 25
    // earned gives 125. The row's uflag is reset to 0 and utime is stamped.
    EXPECT_EQ(readMoney(members.value(1)), money(u"125"));
    EXPECT_EQ(members.value(2).toInt(), 0);
    EXPECT_EQ(members.value(3).toString(), QStringLiteral("2026-03-04 09:30:00"));
    ASSERT_TRUE(members.next());
    EXPECT_EQ(readMoney(members.value(1)), money(u"40"));

    QSqlQuery payment = sql(QStringLiteral("select hyid, hyyh from m_syfk_m"));
    ASSERT_TRUE(payment.next());
    EXPECT_EQ(payment.value(0).toString(), commit_scenario::kMemberCard);
    EXPECT_EQ(readMoney(payment.value(1)), money(u"1"));
}

TEST_F(CommitTest, PointsAreTheNetAmountRoundedToAWholeNumberTiesToEven)
{
    struct PointsCase {
        const char *saleNumber;
        double due;
        const char16_t *discount;
        const char16_t *points;
    };
    // 12.5 → 12 and 13.5 → 14 show ties going to even. 14 less a 0.5 discount is 13.5 → 14, so
    // points follow the net amount. 11.5 rounds to 12.
    const PointsCase cases[] = {
        {"0000000042", 12.5, u"0", u"12"},
        {"0000000043", 13.5, u"0", u"14"},
        {"0000000044", 14, u"0.5", u"14"},
        {"0000000045", 11.5, u"0", u"12"},
    };
    sale = memberSale();
    Currency total = money(u"100");
    qint64 lineId = 1001;
    // Each case commits a new sale under its own number with its own line and id. m_hyda's jf for
    // member 5 therefore climbs from 100 to 112, 126, 140 and 152.
    for (const PointsCase &c : cases) {
        SCOPED_TRACE(c.saleNumber);
        sale.saleNumber = QLatin1String(c.saleNumber);
        // The line is added under the new sale number so that this commit picks it up.
        addLine({lineId++, c.due, 1, c.due}, sale.saleNumber);
        ASSERT_EQ(commit(paidTender(c.due, money(c.discount))).result, CommitResult::Committed);

        QSqlQuery earned = sql(QStringLiteral("select jf from m_hyxf where saleid = %1")
                                   .arg(sale.saleNumber.toLongLong()));
        ASSERT_TRUE(earned.next());
        EXPECT_EQ(readMoney(earned.value(0)), money(c.points));
        total += money(c.points);
        EXPECT_EQ(readMoney(scalar(QStringLiteral("select jf from m_hyda where id = 5"))), total);
    }
}

TEST_F(CommitTest, AStoredValuePaymentDebitsTheMembersCardAndRecordsTheMovement)
{
    sale = memberSale();
    addLine({1001, 5, 5, 25});

    // The tender carries an empty discount and 20 of stored value against a due of 25.
    ASSERT_EQ(commit(paidTender(25, {}, money(u"20"))).result, CommitResult::Committed);

    QSqlQuery cards = sql(QStringLiteral("select cardno, val, uflag, utime from m_czk order by cardno"));
    ASSERT_TRUE(cards.next());
    // The 20 paid by stored value comes off the member's card, leaving 480, with uflag reset and
    // utime stamped. The next card row is read as 60.
    EXPECT_EQ(readMoney(cards.value(1)), money(u"480"));
    EXPECT_EQ(cards.value(2).toInt(), 0);
    EXPECT_EQ(cards.value(3).toString(), QStringLiteral("2026-03-04 09:30:00"));
    ASSERT_TRUE(cards.next());
    EXPECT_EQ(readMoney(cards.value(1)), money(u"60"));

    // One movement row is expected, tagged with the till's macid, posid and operator, with
    // outmoney equal to the stored-value amount.
    QSqlQuery movement =
        sql(QStringLiteral("select macid, posid, operid, cardno, outmoney from m_czk_d"));
    ASSERT_TRUE(movement.next());
    EXPECT_EQ(movement.value(0).toString(), QStringLiteral("M01"));
    EXPECT_EQ(movement.value(1).toString(), QStringLiteral("P01"));
    EXPECT_EQ(movement.value(2).toString(), QStringLiteral("7"));
    EXPECT_EQ(movement.value(3).toString(), commit_scenario::kMemberCard);
    EXPECT_EQ(readMoney(movement.value(4)), money(u"20"));
    EXPECT_FALSE(movement.next());
}

// With wholesaleMember set, the test turns the sale into a member sale flagged wholesale with
// partner 31, which comes back as contacts_id.
struct PaymentCase {
    const char *name;
    bool wholesaleMember;
    std::vector<WorkingLine> lines;
    Tender tender;
    // Every column of the payment record after its id, as the store reads it back.
    QStringList record;
};

// Builds a tender from decimal texts for each payment kind. received and change are label texts as
// the window would show them, and owed is set to 0.00 so nothing reads as owed.
Tender tenderOf(double due, const char16_t *cash, const char16_t *storedValue,
                const char16_t *bankCard, const char16_t *discount, const char *received,
                const char *change, double quantity, double cost)
{
    Tender t;
    t.FDue = due;
    t.FCash = money(cash);
    t.FStoredValue = money(storedValue);
    t.FBankCard = money(bankCard);
    t.FDiscount = money(discount);
    t.FQuantity = quantity;
    t.FCost = cost;
    t.received = QLatin1String(received);
    t.change = QLatin1String(change);
    t.owed = QStringLiteral("0.00");
    return t;
}

class PaymentRecordTest : public CommitTest, public ::testing::WithParamInterface<PaymentCase> {};

TEST_P(PaymentRecordTest, HoldsTheTenderOfTheSale)
{
    const PaymentCase &c = GetParam();
    if (c.wholesaleMember) {
        sale = memberSale();
        sale.wholesale = true;
        sale.partnerId = QStringLiteral("31");
    }
    for (const WorkingLine &line : c.lines)
        addLine(line);

    ASSERT_EQ(commit(c.tender).result, CommitResult::Committed);

    QSqlQuery payment = sql(QStringLiteral(
        "select contacts_id, macid, saleid, posid, operid, je, zkje, zfje, hyyh, hyid, zl, inorout,"
        " mfk, cfk, bfk, czkno, cb, sl, workid, buyid, bfkrate, bfkin from m_syfk_m"));
    ASSERT_TRUE(payment.next());
    QStringList record;
    // Nulls are rendered as the text NULL so they differ from empty strings; czkno comes back as
    // an empty string.
    for (int i = 0; i < payment.record().count(); ++i)
        record << (payment.isNull(i) ? QStringLiteral("NULL") : payment.value(i).toString());
    EXPECT_EQ(record, c.record);
    EXPECT_FALSE(payment.next());
}

// Worked first case: je 95 is the due 100 less the discount 5, and zfje 95 reads the received
// label. mfk, cfk and bfk are 50, 20 and 25, cb and sl carry cost 16.5 and quantity 11, and bfkin
// 0.15 is 25 × bfkrate 0.006. In the other cases zl reads the change label (7.70 → 7.7), and
// labels that are empty or read -- count as 0.
INSTANTIATE_TEST_SUITE_P(
    SaleCommit, PaymentRecordTest,
    ::testing::Values(
        PaymentCase{"WholesaleMemberWithCardsAndDiscount", true,
                    {{1001, 5, 10, 50, 0.6}, {1002, 50, 1, 50, 0.4}},
                    tenderOf(100, u"50", u"20", u"25", u"5", "95.00", "0.00", 11, 16.5),
                    {"31", "M01", "42", "P01", "7", "95", "5", "95", "1", "VIP001", "0", "1",
                     "50", "20", "25", "", "16.5", "11", "02", "12", "0.006", "0.15"}},
        PaymentCase{"CashWithChange", false,
                    {{1001, 12.34, 1, 12.34}},
                    tenderOf(12.3, u"20", u"0", u"0", u"0", "20.00", "7.70", 1, 1.5),
                    {"0", "M01", "42", "P01", "7", "12.3", "0", "20", "0", "", "7.7", "1", "20",
                     "0", "0", "", "1.5", "1", "02", "12", "0.006", "0"}},
        PaymentCase{"LabelsThatDoNotReadAsNumbersCountAsZero", false,
                    {{1001, 10, 1, 10}},
                    tenderOf(10, u"10", u"0", u"0", u"0", "", "--", 1, 1.5),
                    {"0", "M01", "42", "P01", "7", "10", "0", "0", "0", "", "0", "1", "10", "0",
                     "0", "", "1.5", "1", "02", "12", "0.006", "0"}}),
    [](const ::testing::TestParamInfo<PaymentCase> &info) { return std::string(info.param.name); });

TEST_F(CommitTest, TheCountersOfTheTerminalAndTheDayGrowByTheSale)
{
    sale = memberSale();
    addLine({1001, 5, 10, 50});
    addLine({1002, 50, 1, 50});

    // The tender pays 50 cash, 20 stored value and 25 by bank card, with a discount of 5, against
    // a due of 100.
    ASSERT_EQ(commit(tenderOf(100, u"50", u"20", u"25", u"5", "95.00", "0.00", 11, 16.5)).result,
              CommitResult::Committed);

    // Returns the first row's columns as text, or an empty list when the query finds no row.
    const auto row = [&](const QString &text) {
        QSqlQuery query = sql(text);
        QStringList values;
        if (query.next()) {
            for (int i = 0; i < query.record().count(); ++i)
                values << query.value(i).toString();
        }
        return values;
    };
    const QString terminal = QStringLiteral(
        "select currM, startM, xj, yhk, czk, salenums, zkje from m_poslist where hardid = '%1'");
    // The other till's row and the earlier day's row are asserted too, so a write that strays onto
    // another till or day shows up.
    EXPECT_EQ(row(terminal.arg(QLatin1String("HD-01"))),
              QStringList({"195", "100", "60", "45", "50", "15", "6"}));
    EXPECT_EQ(row(terminal.arg(QLatin1String("HD-02"))),
              QStringList({"5", "0", "5", "0", "0", "0", "0"}));
    const QString day = QStringLiteral(
        "select sales, salexj, saleyhk, saleczk, salenums, sum_money, zkje, start_money"
        " from m_mac_daysum_info where dateno = '%1'");
    EXPECT_EQ(row(day.arg(QLatin1String("2026-03-04 00:00:00"))),
              QStringList({"145", "60", "45", "50", "15", "145", "6", "100"}));
    EXPECT_EQ(row(day.arg(QLatin1String("2026-03-03 00:00:00"))),
              QStringList({"80", "0", "0", "0", "0", "80", "0", "0"}));
}

struct RefusalCase {
    const char *name;
    // Makes the commit fail, and mends the store again afterwards.
    const char *arrange;
    const char *mend;
    CommitResult result;
    const char *message;
};

class RefusalTest : public CommitTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, KeepsNothingOfTheSaleAndLeavesItOpen)
{
    const RefusalCase &c = GetParam();
    sale = memberSale();
    addLine({1001, 3, 10, 30, 0.5});
    addLine({1002, 70, 1, 70});
    // The arranging statement runs after the lines are added and before the snapshot, so its own
    // effect is part of before.
    sql(QString::fromUtf8(c.arrange));
    const QStringList before = storeContents();
    const Tender tender = paidTender(100, money(u"5"), money(u"20"));

    const CommitOutcome outcome = commit(tender);

    EXPECT_EQ(outcome.result, c.result);
    EXPECT_TRUE(outcome.message.contains(QLatin1String(c.message))) << outcome.message.toStdString();
    // Nothing of the member, card, detail, payment or counter writes may survive the failure.
    EXPECT_EQ(storeContents(), before);
    // The commit may not leave its transaction open after failing.
    EXPECT_FALSE(dm->UniTransaction1().Active());

    // Mending and retrying with the same tender must commit both lines, which shows the refusal
    // left the sale's working lines in place.
    sql(QString::fromUtf8(c.mend));
    EXPECT_EQ(commit(tender).result, CommitResult::Committed);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from m_sales_d")).toInt(), 2);
}

// In the duplicate case, the inserted id 1002 collides with the second working line's id, so the
// detail insert aborts partway. The mend removes it through its saleid 7.
INSTANTIATE_TEST_SUITE_P(
    SaleCommit, RefusalTest,
    ::testing::Values(
        // The procedure finds no lines of this till under the number and answers val 0.
        RefusalCase{"TheProcedureRefuses", "update m_sales_t set POSID = 'P09'",
                    "update m_sales_t set POSID = 'P01'", CommitResult::Refused, ""},
        RefusalCase{"ThePaymentRecordIsRefused",
                    "create trigger refuse before insert on m_syfk_m"
                    " begin select raise(abort, 'payment refused'); end",
                    "drop trigger refuse", CommitResult::Failed, "payment refused"},
        RefusalCase{"TheMembersPointsAreRefused",
                    "create trigger refuse before update on m_hyda"
                    " begin select raise(abort, 'points refused'); end",
                    "drop trigger refuse", CommitResult::Failed, "points refused"},
        RefusalCase{"TheDayCounterIsRefused",
                    "create trigger refuse before update on m_mac_daysum_info"
                    " begin select raise(abort, 'day refused'); end",
                    "drop trigger refuse", CommitResult::Failed, "day refused"},
        RefusalCase{"ADetailLineAlreadyExists",
                    "insert into m_sales_d (id, saleid) values (1002, 7)",
                    "delete from m_sales_d where saleid = 7", CommitResult::Failed,
                    "UNIQUE constraint failed"}),
    [](const ::testing::TestParamInfo<RefusalCase> &info) { return std::string(info.param.name); });

TEST_F(CommitTest, AClosedStoreFailsWithoutWriting)
{
    addLine({1001, 10, 1, 10});
    // With the connection closed, the commit must fail with a message rather than report success.
    dm->UniConnection1().close();

    const CommitOutcome outcome = commit(paidTender(10));

    EXPECT_EQ(outcome.result, CommitResult::Failed);
    EXPECT_FALSE(outcome.message.isEmpty());
}

}  // namespace
