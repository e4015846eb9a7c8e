/*
 * Checks chineseAmount against expected capital-numeral texts. The cases cover zero, whole
 * amounts, jiao and fen, inner zeros across groups of four digits, rounding, tiny amounts and
 * negatives. Amounts from 1e16 upward, infinities and NaN must throw ReportError.
 */
#include "pagecast/expr/chinese_amount.h"
#include "pagecast/expr/report_error.h"

#include <gtest/gtest.h>

#include <limits>

namespace pagecast {
namespace {

struct AmountCase {
    double amount;
    const char *text;
};

class ChineseAmount : public ::testing::TestWithParam<AmountCase> {};

TEST_P(ChineseAmount, WritesCapitalNumeralsWithYuanJiaoFen)
{
    EXPECT_EQ(chineseAmount(GetParam().amount), QString::fromUtf8(GetParam().text));
}

// The 2.675 case is stored as a double just below 2.675, yet it must give 8 fen, so the result is
// not that value rounded straight to the nearest cent. The 0.004 case rounds to zero and must read
// as zero yuan, and 1e15 is the largest case accepted.
INSTANTIATE_TEST_SUITE_P(Cases, ChineseAmount,
                         ::testing::Values(AmountCase{0, "零元整"}, AmountCase{1, "壹元整"},
                                           AmountCase{1234.56, "壹仟贰佰叁拾肆元伍角陆分"},
                                           AmountCase{77.8, "柒拾柒元捌角整"}, AmountCase{100, "壹佰元整"},
                                           AmountCase{1005.07, "壹仟零伍元零柒分"}, AmountCase{0.5, "伍角整"},
                                           AmountCase{0.06, "陆分"}, AmountCase{10, "壹拾元整"},
                                           AmountCase{10001, "壹万零壹元整"}, AmountCase{1010000, "壹佰零壹万元整"},
                                           AmountCase{100000001, "壹亿零壹元整"},
                                           AmountCase{20000000, "贰仟万元整"}, AmountCase{2.675, "贰元陆角捌分"},
                                           AmountCase{0.004, "零元整"}, AmountCase{-12.3, "负壹拾贰元叁角整"},
                                           AmountCase{1e15, "壹仟万亿元整"}));

// Past four sections of four digits the numerals would drop digits; infinities and NaN have none.
TEST(ChineseAmountLimits, AmountsTheNumeralsCannotWriteAreRefused)
{
    for (const double amount : {1e16, -1e16, 1e300, std::numeric_limits<double>::infinity(),
                                std::numeric_limits<double>::quiet_NaN()}) {
        // SCOPED_TRACE names the failing amount in the report, since all five share one loop.
        SCOPED_TRACE(amount);
        EXPECT_THROW(chineseAmount(amount), ReportError);
    }
}

}  // namespace
}  // namespace pagecast
