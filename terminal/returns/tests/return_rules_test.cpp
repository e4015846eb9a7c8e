/*
 * Checks the return rules that need no store. writeReturnLine parses a typed quantity and price
 * against a line's returnable backnum. It either writes quantity, price and refund, or returns a
 * refusal text and leaves the line as it was. returnTotals sums the lines, and paidOutExactly
 * compares a typed payout with the refund by value.
 */
#include "terminal/returns/return_rules.h"
#include "terminal/returns/tests/return_fixture.h"

namespace {

// One typed quantity and price against a returnable backnum, with the expected outcome.
struct WriteCase {
    const char *name;
    const char16_t *backnum;
    const char16_t *quantity;
    const char16_t *price;
    // The refusal; none: the line carries the quantity, price and refund below.
    const QString *refusal;
    const char16_t *writtenQuantity = u"0";
    const char16_t *writtenPrice = u"0";
    const char16_t *refund = u"0";
};

class WriteReturnLineTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteReturnLineTest, WritesWhatHoldsAndLeavesTheLineOtherwise)
{
    const WriteCase &c = GetParam();
    ReturnLine line;
    // The line starts with price 12.5 and default quantity and refund, which is what a refusal
    // must leave.
    line.backnum = money(c.backnum);
    line.price = money(u"12.5");

    const std::optional<QString> refusal =
        writeReturnLine(line, QString::fromUtf16(c.quantity), QString::fromUtf16(c.price));

    // A refused write must leave all three fields untouched.
    if (c.refusal) {
        EXPECT_EQ(refusal, *c.refusal);
        EXPECT_EQ(line.quantity, Currency());
        EXPECT_EQ(line.price, money(u"12.5"));
        EXPECT_EQ(line.refund, Currency());
        return;
    }
    EXPECT_EQ(refusal, std::nullopt);
    EXPECT_EQ(line.quantity, money(c.writtenQuantity));
    EXPECT_EQ(line.price, money(c.writtenPrice));
    EXPECT_EQ(line.refund, money(c.refund));
}

// Refunds are quantity × price rounded to the cent with ties to even: 1 × 0.125 = 0.125 goes to
// 0.12, and 3 × 0.125 = 0.375 goes to 0.38. A quantity must be whole and not above backnum, so 1
// of 1.5 fits and 2 does not. An empty quantity counts as 0 and still writes the price. A price
// below a cent, such as 0.004, is refused unless nothing is returned.
INSTANTIATE_TEST_SUITE_P(
    ReturnRules, WriteReturnLineTest,
    ::testing::Values(
        WriteCase{"TwoAtTwelveFifty", u"3", u"2", u"12.5", nullptr, u"2", u"12.5", u"25"},
        WriteCase{"AllThatIsReturnable", u"3", u"3", u"10", nullptr, u"3", u"10", u"30"},
        WriteCase{"AWholeNumberWrittenWithDecimals", u"3", u"2.0", u"1", nullptr, u"2", u"1", u"2"},
        WriteCase{"RefundRoundsToTheCentTiesToEven", u"3", u"1", u"0.125", nullptr, u"1", u"0.125",
                  u"0.12"},
        WriteCase{"RefundRoundsUpPastTheTie", u"3", u"3", u"0.125", nullptr, u"3", u"0.125",
                  u"0.38"},
        WriteCase{"NothingReturnedTakesAnyPrice", u"3", u"0", u"0", nullptr, u"0", u"0", u"0"},
        WriteCase{"AnEmptyQuantityIsNothing", u"3", u"", u"12.5", nullptr, u"0", u"12.5", u"0"},
        WriteCase{"AWeighedLineReturnsWholeUnitsOfItsRest", u"1.5", u"1", u"4.6", nullptr, u"1",
                  u"4.6", u"4.6"},
        WriteCase{"MoreThanReturnable", u"2", u"3", u"12.5", &kAboveReturnable},
        WriteCase{"AnythingOfARowReturnedBefore", u"0", u"1", u"12.5", &kAboveReturnable},
        WriteCase{"MoreThanTheRestOfAWeighedLine", u"1.5", u"2", u"4.6", &kAboveReturnable},
        WriteCase{"AFraction", u"3", u"1.5", u"12.5", &kQuantityNotWhole},
        WriteCase{"NotANumber", u"3", u"两", u"12.5", &kQuantityNotWhole},
        WriteCase{"Negative", u"3", u"-1", u"12.5", &kQuantityNegative},
        WriteCase{"AZeroPrice", u"3", u"1", u"0", &kPriceNotPositive},
        WriteCase{"AnEmptyPrice", u"3", u"1", u"", &kPriceNotPositive},
        WriteCase{"ANegativePrice", u"3", u"1", u"-2", &kPriceNotPositive},
        WriteCase{"APriceThatComesToLessThanACent", u"3", u"1", u"0.004", &kPriceNotPositive}),
    [](const ::testing::TestParamInfo<WriteCase> &info) { return std::string(info.param.name); });

TEST(ReturnRules, TotalsAddQuantitiesAndRefundsOfEveryLine)
{
    std::vector<ReturnLine> lines(3);
    lines[0].quantity = money(u"2");
    lines[0].refund = money(u"25");
    lines[2].quantity = money(u"1");
    lines[2].refund = money(u"4.6");
    const ReturnTotals totals = returnTotals(lines);
    EXPECT_EQ(totals.quantity, money(u"3"));
    EXPECT_EQ(totals.refund, money(u"29.6"));
}

// Typed amounts compare by value, so 25.0 and 25.000 pay out 25; empty, negative, non-numeric or
// any other amount does not.
TEST(ReturnRules, OnlyTheExactRefundIsPaidOut)
{
    const struct {
        const char16_t *typed;
        bool exact;
    } cases[] = {{u"25", true},  {u"25.0", true},   {u"25.000", true}, {u"24.99", false},
                 {u"25.001", false}, {u"", false}, {u"-25", false},   {u"二十五", false}};
    for (const auto &c : cases)
        EXPECT_EQ(paidOutExactly(QString::fromUtf16(c.typed), money(u"25")), c.exact)
            << QString::fromUtf16(c.typed).toStdString();
}

}  // namespace
