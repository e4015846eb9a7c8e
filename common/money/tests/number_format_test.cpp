/*
 * The display text of the three number formats is pinned here: fixed decimals from Currency,
 * general form from doubles, and picture patterns. The cases include half-away-from-zero ties, a
 * minus dropped when the value rounds to zero, trailing zeros removed, and zero-padding before the
 * point.
 */
#include "common/money/number_format.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberFormat, FixedDecimals)
{
    // "2.345" at 1 decimal looks only at the remainder 450 of 1000, which is below half, so it
    // gives 2.3.
    const struct {
        const char *value;
        int decimals;
        const char *text;
    } cases[] = {
        {"1554.5", 2, "1554.50"}, {"-180", 2, "-180.00"}, {"0", 2, "0.00"},
        {"0.005", 2, "0.01"},     {"-0.005", 2, "-0.01"}, {"-0.004", 2, "0.00"},
        {"2.345", 1, "2.3"},      {"12.3456", 4, "12.3456"}, {"7", 0, "7"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatFixed(*Currency::parse(QString::fromUtf8(c.value)), c.decimals),
                  QString::fromUtf8(c.text))
            << c.value;
}

TEST(NumberFormat, GeneralFormDropsTrailingZeros)
{
    // 0.1 + 0.2 prints as fifteen significant digits, 0.300000000000000, which trims to "0.3".
    const struct {
        double value;
        const char *text;
    } cases[] = {{0, "0"}, {12.5, "12.5"}, {3, "3"}, {-0.25, "-0.25"}, {1434.5, "1434.5"},
                 {0.1 + 0.2, "0.3"}, {123456789.12, "123456789.12"}};
    for (const auto &c : cases)
        EXPECT_EQ(formatGeneral(c.value), QString::fromUtf8(c.text)) << c.value;
}

TEST(NumberFormat, Patterns)
{
    // -1.25 with "0.0" is a tie rounded away from zero to -1.3, and 3.04 keeps the required zero
    // as "3.0".
    const struct {
        double value;
        const char *pattern;
        const char *text;
    } cases[] = {
        {1.5, "0.###", "1.5"},   {2, "0.###", "2"},     {0.1234, "0.###", "0.123"},
        {0.5, "#.00", ".50"},    {12, "#.00", "12.00"}, {2.675, "0.00", "2.68"},
        {-1.25, "0.0", "-1.3"},  {3.04, "0.0", "3.0"},  {0, "0.00", "0.00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatPattern(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text))
            << c.value << " " << c.pattern;
}

}  // namespace
