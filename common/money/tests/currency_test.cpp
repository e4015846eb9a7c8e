#include "common/money/currency.h"

#include <gtest/gtest.h>

namespace {

TEST(Currency, ParsesDecimalTextWithTiesToEven)
{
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
        ASSERT_EQ(value.has_value(), c.units.has_value()) << c.text;
        if (value)
            EXPECT_EQ(value->units(), *c.units) << c.text;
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
    EXPECT_EQ(Currency::fromInteger(10).dividedBy(Currency::fromInteger(3))->units(), 33333);
    EXPECT_FALSE(Currency::fromInteger(1).dividedBy(Currency()));
    EXPECT_EQ(price.checkedProduct(quantity), price * quantity);
    EXPECT_FALSE(Currency::fromInteger(100000000000000).checkedProduct(Currency::fromInteger(999)));
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2).units(), 3000);
    EXPECT_EQ(Currency::parse(u"-2.7")->truncated(), -2);
}

}  // namespace
