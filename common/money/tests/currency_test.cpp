/*
 * Currency is checked against written decimal values. The tests cover parsing with signs, blanks
 * and exponents, exact sums, products rounded to four decimals, and dividedBy and roundedTo
 * rounding once to the kept decimals with ties to even. Expected values are given as unit counts
 * or as parsed text, so most cases also rely on parse.
 */
#include "common/money/currency.h"

#include <gtest/gtest.h>

namespace {

TEST(Currency, ParsesDecimalTextWithTiesToEven)
{
    // "0.00005" is a tie at floor 0 and stays 0, while "0.00015" is a tie at floor 1 and goes to
    // 2. Twenty nines fit in 128 bits but exceed int64 once multiplied by 10^4, so that case
    // answers nothing.
    const struct {
        const char *text;
        std::optional<std::int64_t> units;
    } cases[] = {
        {"0", 0},           {"1434.5", 14345000}, {" -5 ", -50000},   {"+2", 20000},
        {".5", 5000},       {"3.", 30000},        {"0.00005", 0},     {"0.00015", 2},
        {"0.000151", 2},    {"-0.00025", -2},     {"1e3", 10000000},  {"1.5E-2", 150},
        {"", std::nullopt}, {"abc", std::nullopt}, {"1,5", std::nullopt}, {"1.2.3", std::nullopt},
        {"-", std::nullopt}, {"12a", std::nullopt}, {"99999999999999999999", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto value = Currency::parse(QString::fromUtf8(c.text));
        // ASSERT ends the test on a has-value mismatch, so the dereference below is never reached
        // with an empty optional.
        ASSERT_EQ(value.has_value(), c.units.has_value()) << c.text;
        if (value) {
            EXPECT_EQ(value->units(), *c.units) << c.text;
        }
    }
}

TEST(Currency, ArithmeticIsExactAndProductsRoundToFourDecimals)
{
    const Currency price = *Currency::parse(u"2.35");
    const Currency quantity = *Currency::parse(u"3");
    EXPECT_EQ((price * quantity).units(), 70500);
    EXPECT_EQ((*Currency::parse(u"0.0001") * *Currency::parse(u"0.5")).units(), 0);   // 0.00005 → even 0
    EXPECT_EQ((*Currency::parse(u"0.0003") * *Currency::parse(u"0.5")).units(), 2);   // 0.00015 → 0.0002
    EXPECT_EQ((price - quantity).units(), -6500);
    // 10 / 3 is 3.33333…, which rounds at the fourth decimal to 33333 units.
    EXPECT_EQ(Currency::fromInteger(10).dividedBy(Currency::fromInteger(3))->units(), 33333);
    EXPECT_FALSE(Currency::fromInteger(1).dividedBy(Currency()));
    EXPECT_EQ(price.checkedProduct(quantity), price * quantity);
    // 10^18 units times 9990000 units, divided by 10^4, is about 10^21, which is beyond int64.
    EXPECT_FALSE(Currency::fromInteger(100000000000000).checkedProduct(Currency::fromInteger(999)));
    // The double sum 0.30000000000000004 times 10000 rounds to 3000.
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2).units(), 3000);
    EXPECT_EQ(Currency::parse(u"-2.7")->truncated(), -2);
}

}  // namespace

TEST(Currency, QuotientsAndRoundingRoundOnceToTheDecimalsKeptWithTiesToEven)
{
    struct Case {
        const char16_t *dividend;
        const char16_t *divisor;
        int decimals;
        const char16_t *expected;
    };
    // At the kept decimals, ties go to even: 12.25 gives 12.2, 12.35 gives 12.4, and -0.05 gives 0
    // because floor -1 is odd.
    const Case cases[] = {
        {u"12.5", u"1", 0, u"12"},      {u"13.5", u"1", 0, u"14"},
        {u"-12.5", u"1", 0, u"-12"},    {u"-13.5", u"1", 0, u"-14"},
        {u"30.1", u"4", 2, u"7.52"},    {u"30.3", u"4", 2, u"7.58"},
        {u"10", u"3", 2, u"3.33"},      {u"-20", u"3", 2, u"-6.67"},
        // 7.5250 at four decimals, but the exact quotient lies above the tie.
        {u"22.5751", u"3", 2, u"7.53"}, {u"1.23456", u"1", 4, u"1.2346"},
        {u"12.25", u"1", 1, u"12.2"},   {u"12.35", u"1", 1, u"12.4"},
        {u"-0.05", u"1", 1, u"0"},      {u"0.15", u"1", 1, u"0.2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.dividend).toStdString());
        const Currency dividend = *Currency::parse(QStringView(c.dividend));
        const Currency expected = *Currency::parse(QStringView(c.expected));
        EXPECT_EQ(dividend.dividedBy(*Currency::parse(QStringView(c.divisor)), c.decimals), expected);
        // roundedTo divides by one, so it must agree with dividedBy only in the cases whose
        // divisor is "1".
        if (QStringView(c.divisor) == u"1") {
            EXPECT_EQ(dividend.roundedTo(c.decimals), expected);
        }
    }
    EXPECT_EQ(Currency::fromInteger(5).dividedBy(Currency(), 2), std::nullopt);
}
