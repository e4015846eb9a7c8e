/*
 * Checks that ReadSaleTotals sums only the sale's own working lines and that RefreshTerminalBuyId
 * reads this terminal's row.
 */
#include "terminal/checkout/payment_totals.h"
#include "terminal/checkout/tests/payment_fixture.h"

namespace {

using PaymentTotalsTest = PaymentStoreTest;

TEST_F(PaymentTotalsTest, SumsTheLinesOfTheSaleOnly)
{
    // Amounts 10.5 + 1.84 = 12.34 and discounts 1 + 0.25 = 1.25. Cost is the sum of quantity times
    // unit cost: 2 × 3 + 1.5 × 0.5 = 6.75.
    addLine(1, 2, 10.5, 1, 3);
    addLine(2, 1.5, 1.84, 0.25, 0.5);
    // Belongs to sale 43 and must not count.
    addLine(3, 9, 900, 9, 90, 43);
    const SaleTotals totals = ReadSaleTotals(*dm, kSaleNumber);
    EXPECT_DOUBLE_EQ(totals.amount, 12.34);
    EXPECT_DOUBLE_EQ(totals.lineDiscount, 1.25);
    EXPECT_EQ(totals.cost, money(u"6.75"));
    EXPECT_EQ(totals.quantity, money(u"3.5"));
}

TEST_F(PaymentTotalsTest, ASaleWithoutLinesSumsToZero)
{
    // Only another sale's line exists, so every total is zero.
    addLine(3, 9, 900, 9, 90, 43);
    const SaleTotals totals = ReadSaleTotals(*dm, kSaleNumber);
    EXPECT_EQ(totals.amount, 0);
    EXPECT_EQ(totals.lineDiscount, 0);
    EXPECT_EQ(totals.cost, Currency());
    EXPECT_EQ(totals.quantity, Currency());
}

TEST_F(PaymentTotalsTest, TheShiftRecordIdComesFromTheTerminalsOwnRow)
{
    RefreshTerminalBuyId(*dm, context);
    EXPECT_EQ(context.buyid, QStringLiteral("77"));

    context.hardid = QStringLiteral("HD-09");
    RefreshTerminalBuyId(*dm, context);
    // No row for HD-09 leaves buyid empty instead of keeping the old value.
    EXPECT_TRUE(context.buyid.isEmpty());
}

}  // namespace
