/*
 * Checks the tender arithmetic that the payment window builds on: reading typed entries as money,
 * rounding to tenths, opening a TenderState from a sale's totals, recalculating it from the four
 * entries, and the gates SettleRefusal applies before settling. The flow under test is OpenTender,
 * then any number of RecalcTender calls, then SettleRefusal on the resulting tender. Each
 * RecalcTender call either updates the state or returns a refusal and leaves it untouched. The
 * texts compared are the strings the window shows in its labels.
 */
#include "terminal/checkout/payment_totals.h"
#include "terminal/checkout/tender_rules.h"
#include "terminal/checkout/tests/payment_fixture.h"

#include <gtest/gtest.h>

namespace {

// Totals carrying only an amount; line discount, cost and quantity keep their defaults.
TenderState openOn(double amount)
{
    SaleTotals totals;
    totals.amount = amount;
    return OpenTender(totals);
}

TEST(TenderRules, AnEntryThatIsNoNumberReadsAsMinusOne)
{
    // Entries are trimmed, read with a dot as the only decimal separator, and rounded to four
    // places with ties to even (0.00005 → 0, 0.00015 → 0.0002). Letters, a comma decimal and a
    // null string all read as −1.
    const struct {
        QString text;
        Currency amount;
    } cases[] = {
        {QStringLiteral("12.3"), money(u"12.3")},
        {QStringLiteral(" 20 "), money(u"20")},
        {QStringLiteral("-5"), money(u"-5")},
        {QStringLiteral("0.00005"), money(u"0")},
        {QStringLiteral("0.00015"), money(u"0.0002")},
        {QStringLiteral("abc"), money(u"-1")},
        {QStringLiteral("12,3"), money(u"-1")},
        {QString(), money(u"-1")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadTenderEntry(c.text), c.amount) << c.text.toStdString();
}

TEST(TenderRules, TenthsRoundHalvesToEven)
{
    const struct {
        const char16_t *amount;
        const char16_t *rounded;
    } cases[] = {
        {u"12.25", u"12.2"}, {u"12.35", u"12.4"},  {u"12.34", u"12.3"},   {u"12.2501", u"12.3"},
        {u"0.05", u"0"},     {u"0.15", u"0.2"},    {u"-12.25", u"-12.2"}, {u"-12.35", u"-12.4"},
        {u"-0.05", u"0"},    {u"7.7", u"7.7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.amount).toStdString());
        EXPECT_EQ(RoundToTenth(money(c.amount).toDouble()), money(c.rounded).toDouble());
    }
    // As the store sums them: 12.35 is held just below itself.
    EXPECT_EQ(RoundToTenth(12.35), 12.4);
    // 12.25 is exact in binary, a true tie that goes to the even 12.2. Together with 12.35 above,
    // this shows RoundToTenth gives the decimal answer whichever way the double errs.
    EXPECT_EQ(RoundToTenth(12.25), 12.2);
}

TEST(TenderRules, OpeningShowsTheDueOwedOrPaidOut)
{
    const struct {
        double amount;
        QString due;
        QString owed;
        QString change;
    } cases[] = {
        {12.34, QStringLiteral("12.3"), QStringLiteral("12.3"), QStringLiteral("0.00")},
        {10, QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("0.00")},
        {0.04, QStringLiteral("0"), QStringLiteral("0.00"), QStringLiteral("0.00")},
        {-5.55, QStringLiteral("-5.6"), QStringLiteral("0.00"), QStringLiteral("5.6")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.amount);
        const TenderState state = openOn(c.amount);
        EXPECT_EQ(state.due, c.due);
        EXPECT_EQ(state.tender.owed, c.owed);
        EXPECT_EQ(state.tender.change, c.change);
        EXPECT_EQ(state.tender.received, QStringLiteral("0.00"));
        EXPECT_EQ(state.tender.FCash, Currency());
        EXPECT_EQ(state.tender.FDiscount, Currency());
    }
}

TEST(TenderRules, OpeningTakesTheTotalsOfTheLines)
{
    SaleTotals totals;
    totals.amount = 99.96;
    totals.lineDiscount = 3.25;
    totals.cost = money(u"61.1234");
    totals.quantity = money(u"3.5");
    // FDue 99.96 rounds to 100, and the line discount 3.25 goes by ties to even to 3.2, which the
    // discount label also shows. Cost and quantity pass through unrounded.
    const TenderState state = OpenTender(totals);
    EXPECT_EQ(state.tender.FDue, 100.0);
    EXPECT_EQ(state.tender.FLineDiscount, 3.2);
    EXPECT_EQ(state.discount, QStringLiteral("3.2"));
    EXPECT_EQ(state.tender.FCost, 61.1234);
    EXPECT_EQ(state.tender.FQuantity, 3.5);
}

TEST(TenderRules, RecalculationOnADueOf12_3)
{
    const struct {
        const char *what;
        TenderEntries entries;
        QString refusal;  // empty when accepted
        QString received;
        QString discount;
        QString change;
        QString owed;
    } cases[] = {
        {"cash over the due", {"20", "0", "0", "0"}, {}, "20.00", "0", "7.70", "0.00"},
        {"cash and discount meet the due", {"10", "0", "0", "2.3"}, {}, "10.00", "2.30", "0.00", "0.00"},
        {"cash and discount short of it", {"5", "0", "0", "2"}, {}, "5.00", "2.00", "0.00", "5.30"},
        {"a discount shows to the tenth", {"10", "0", "0", "2.34"}, {}, "10.00", "2.30", "0.00", "0.00"},
        {"bank card for the due", {"0", "0", "12.3", "0"}, {}, "12.30", "0", "0.00", "0.00"},
        {"stored value for the due", {"0", "12.3", "0", "0"}, {}, "12.30", "0", "0.00", "0.00"},
        {"cash a dime over", {"12.4", "0", "0", "0"}, {}, "12.40", "0", "0.10", "0.00"},
        {"change of a half dime rounds to even", {"12.35", "0", "0", "0"}, {}, "12.35", "0", "0.00", "0.00"},
        {"change of 0.15 rounds up to even", {"12.45", "0", "0", "0"}, {}, "12.45", "0", "0.20", "0.00"},
        {"a bank card over the due", {"0", "0", "12.4", "0"}, "不能超收！", {}, {}, {}, {}},
        {"stored value over the due", {"0", "12.4", "0", "0"}, "不能超收！", {}, {}, {}, {}},
        {"cash over the due beside a card", {"5", "0", "10", "0"}, "不能超收！", {}, {}, {}, {}},
        {"a discount over the due beside a card", {"0", "0", "12.3", "1"}, "不能超收！", {}, {}, {}, {}},
        {"letters as cash", {"abc", "0", "0", "0"}, "需要输入金额!", {}, {}, {}, {}},
        {"an empty stored-value entry", {"0", "", "0", "0"}, "需要输入金额!", {}, {}, {}, {}},
        {"letters as bank card", {"0", "0", "x", "0"}, "需要输入金额!", {}, {}, {}, {}},
        {"letters as discount", {"20", "0", "0", "a"}, "需要输入金额!", {}, {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TenderState state = openOn(12.3);
        const TenderState before = state;
        // On a refusal the state must stay as it was, which is checked here through FCash and
        // owed.
        const auto refusal = RecalcTender(state, c.entries);
        if (!c.refusal.isEmpty()) {
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->text, c.refusal);
            EXPECT_FALSE(refusal->warning);
            EXPECT_EQ(state.tender.FCash, before.tender.FCash);
            EXPECT_EQ(state.tender.owed, before.tender.owed);
            continue;
        }
        ASSERT_FALSE(refusal.has_value()) << refusal->text.toStdString();
        EXPECT_EQ(state.tender.received, c.received);
        EXPECT_EQ(state.discount, c.discount);
        EXPECT_EQ(state.tender.change, c.change);
        EXPECT_EQ(state.tender.owed, c.owed);
        EXPECT_EQ(state.due, QStringLiteral("12.3"));
        // The tender keeps each entry as read, unrounded: a discount typed as 2.34 shows 2.30 on
        // the label, yet FDiscount stays 2.34.
        EXPECT_EQ(state.tender.FCash, ReadTenderEntry(c.entries.cash));
        EXPECT_EQ(state.tender.FStoredValue, ReadTenderEntry(c.entries.storedValue));
        EXPECT_EQ(state.tender.FBankCard, ReadTenderEntry(c.entries.bankCard));
        EXPECT_EQ(state.tender.FDiscount, ReadTenderEntry(c.entries.discount));
    }
}

TEST(TenderRules, ARefusedRecalculationKeepsTheLastAcceptedTender)
{
    TenderState state = openOn(12.3);
    ASSERT_FALSE(RecalcTender(state, {"20", "0", "0", "0"}));
    // The accepted tender is cash 20 with change 7.70. Neither refused entry may replace it, and
    // it still passes SettleRefusal afterwards.
    const TenderState accepted = state;
    for (const TenderEntries &refused :
         {TenderEntries{"abc", "0", "0", "0"}, TenderEntries{"0", "0", "20", "0"}}) {
        ASSERT_TRUE(RecalcTender(state, refused));
        EXPECT_EQ(state.tender.FCash, accepted.tender.FCash);
        EXPECT_EQ(state.tender.FBankCard, accepted.tender.FBankCard);
        EXPECT_EQ(state.tender.change, QStringLiteral("7.70"));
        EXPECT_FALSE(SettleRefusal(state.tender, false));
    }
}

TEST(TenderRules, WithoutADiscountOfItsOwnTheLabelShowsTheLinesDiscountAgain)
{
    SaleTotals totals;
    totals.amount = 12.3;
    totals.lineDiscount = 1.5;
    TenderState state = OpenTender(totals);
    ASSERT_FALSE(RecalcTender(state, {"20", "0", "0", "2"}));
    // The sale's own discount shows with two decimals.
    EXPECT_EQ(state.discount, QStringLiteral("2.00"));
    ASSERT_FALSE(RecalcTender(state, {"20", "0", "0", "0"}));
    // Setting it back to 0 brings back the lines' discount as opened, 1.5. The change of 7.70 = 20
    // − 12.3 shows that the line discount is not deducted from the due again.
    EXPECT_EQ(state.discount, QStringLiteral("1.5"));
    EXPECT_EQ(state.tender.change, QStringLiteral("7.70"));
}

TEST(TenderRules, SettlingGates)
{
    const QString owedText = QStringLiteral("尚有欠款，不能进行交易！");
    const QString noDue = QStringLiteral("应收金额为0，不能优惠！");
    const QString noMember = QStringLiteral("请先确认会员，再用储值卡付款！");
    const struct {
        const char *what;
        double due;
        std::optional<TenderEntries> entries;  // nothing: settled right after opening
        bool member;
        QString refusal;
        bool warning;
    } cases[] = {
        {"at once with an amount due", 12.34, std::nullopt, false, owedText, true},
        {"at once with a negative total", -5, std::nullopt, false, {}, false},
        {"at once with nothing due", 0, std::nullopt, false, {}, false},
        {"cash over the due", 12.3, TenderEntries{"20", "0", "0", "0"}, false, {}, false},
        {"still owing", 12.3, TenderEntries{"5", "0", "0", "2"}, false, owedText, true},
        {"a discount on nothing due", 0, TenderEntries{"0", "0", "0", "2"}, false, noDue, true},
        {"stored value without a member", 12.3, TenderEntries{"0", "12.3", "0", "0"}, false, noMember, true},
        {"stored value for a member", 12.3, TenderEntries{"0", "12.3", "0", "0"}, true, {}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TenderState state = openOn(c.due);
        if (c.entries) {
            ASSERT_FALSE(RecalcTender(state, *c.entries));
        }
        const auto refusal = SettleRefusal(state.tender, c.member);
        if (c.refusal.isEmpty()) {
            EXPECT_FALSE(refusal.has_value()) << refusal->text.toStdString();
            continue;
        }
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->text, c.refusal);
        EXPECT_EQ(refusal->warning, c.warning);
    }
}

TEST(TenderRules, SettlingRefusesAnOverCollectingTender)
{
    Tender tender = openOn(12.3).tender;
    // owed is cleared by hand because a freshly opened tender owes 12.3, which would be refused
    // first.
    tender.owed = QStringLiteral("0.00");
    tender.FBankCard = money(u"12.4");
    // SettleRefusal checks over-collection by itself, without a recalculation. A bank card of 12.4
    // against 12.3 is refused without a warning, the exact due passes, and cash of 100 passes
    // because cash may exceed the due.
    const auto refusal = SettleRefusal(tender, true);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->text, QStringLiteral("不能超收！"));
    EXPECT_FALSE(refusal->warning);

    tender.FBankCard = money(u"12.3");
    EXPECT_FALSE(SettleRefusal(tender, true));
    tender.FBankCard = Currency();
    tender.FCash = money(u"100");
    EXPECT_FALSE(SettleRefusal(tender, true));
}

}  // namespace
