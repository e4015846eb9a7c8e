#include "terminal/checkout/commit_amounts.h"
#include "terminal/checkout/tender.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

Currency money(const char16_t *text)
{
    return *Currency::parse(QStringView(text));
}

TEST(CommitAmounts, QuotientsRoundOnceToTheDecimalsKeptWithTiesToEven)
{
    struct Case {
        const char16_t *dividend;
        const char16_t *divisor;
        int decimals;
        const char16_t *expected;
    };
    const Case cases[] = {
        {u"12.5", u"1", 0, u"12"},      {u"13.5", u"1", 0, u"14"},
        {u"-12.5", u"1", 0, u"-12"},    {u"-13.5", u"1", 0, u"-14"},
        {u"30.1", u"4", 2, u"7.52"},    {u"30.3", u"4", 2, u"7.58"},
        {u"10", u"3", 2, u"3.33"},      {u"-20", u"3", 2, u"-6.67"},
        // 7.5250 at four decimals, but the exact quotient lies above the tie.
        {u"22.5751", u"3", 2, u"7.53"}, {u"1.23456", u"1", 4, u"1.2346"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.dividend).toStdString());
        EXPECT_EQ(quotientRoundedToEven(money(c.dividend), money(c.divisor), c.decimals),
                  std::optional(money(c.expected)));
    }
    EXPECT_EQ(quotientRoundedToEven(money(u"5"), Currency(), 2), std::nullopt);
    EXPECT_EQ(roundedToEven(money(u"2.5"), 0), money(u"2"));
}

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
