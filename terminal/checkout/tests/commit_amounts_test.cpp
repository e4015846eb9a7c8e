/*
 * Checks that commitAmounts derives the commit's figures from a Tender and the bank rate,
 * including the edge case of a discount with nothing due.
 */
#include "terminal/checkout/commit_amounts.h"
#include "terminal/checkout/tender.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

Currency money(const char16_t *text)
{
    return *Currency::parse(QStringView(text));
}

// Worked figures: rate 7.5/100 = 0.075 and net 100 − 7.5 = 92.5. Cash kept is 60 less 2.5 change,
// which is 57.5. The bank share is 25 × 0.006 = 0.15, and received and change come from their
// label texts.
TEST(CommitAmounts, AreDerivedFromTheTender)
{
    Tender tender;
    tender.FDue = 100;
    tender.FLineDiscount = 1.2;
    tender.FQuantity = 11;
    tender.FCost = 16.5;
    tender.FCash = money(u"60");
    tender.FStoredValue = money(u"10");
    tender.FBankCard = money(u"25");
    tender.FDiscount = money(u"7.5");
    tender.received = QStringLiteral("95.00");
    tender.change = QStringLiteral("2.50");

    const CommitAmounts a = commitAmounts(tender, money(u"0.006"));

    EXPECT_EQ(a.due, money(u"100"));
    EXPECT_EQ(a.discountRate, money(u"0.075"));
    EXPECT_EQ(a.net, money(u"92.5"));
    EXPECT_EQ(a.cashKept, money(u"57.5"));
    EXPECT_EQ(a.points, money(u"92"));
    EXPECT_EQ(a.lineDiscount, money(u"1.2"));
    EXPECT_EQ(a.quantity, money(u"11"));
    EXPECT_EQ(a.cost, money(u"16.5"));
    EXPECT_EQ(a.received, money(u"95"));
    EXPECT_EQ(a.change, money(u"2.5"));
    EXPECT_EQ(a.bankCardIn, money(u"0.15"));
}

// With FDue 0 the rate stays zero instead of dividing by the due. Net is 0 − 5, and the unreadable
// received text counts as zero.
TEST(CommitAmounts, ADiscountWithNothingDueHasNoRate)
{
    Tender tender;
    tender.FDiscount = money(u"5");
    tender.received = QStringLiteral("abc");

    const CommitAmounts a = commitAmounts(tender, Currency());

    EXPECT_EQ(a.discountRate, Currency());
    EXPECT_EQ(a.net, money(u"-5"));
    EXPECT_EQ(a.received, Currency());
}

}  // namespace
