/*
 * Checks the slip layout alone, without database or print settings. Both worked-example slips must
 * match byte for byte in raw form. It also checks the two-decimal, right-aligned amount field for
 * negative, zero, rounding and summed values. Further cases cover an over-long operator name and
 * title, which must not be cut, and the y positions of the printer rendering.
 */
#include "terminal/shift/slips/slip_layout.h"
#include "terminal/shift/slips/tests/expected_slips.h"
#include "terminal/printing/testing/recording_print_devices.h"

#include "common/text/gbk.h"

#include <gtest/gtest.h>

namespace {

Currency money(const char *text)
{
    // The parse result is dereferenced unchecked, so every text passed here must parse.
    return *Currency::parse(QString::fromLatin1(text));
}

const SlipHeader kHeader{QStringLiteral("001"), QStringLiteral("02"), QStringLiteral("0000012"),
                         QStringLiteral("张三"), QDateTime(QDate(2026, 12, 12), QTime(18, 30, 5))};

// In field order: float 200, cash 1234.5, card 100, stored value 50, returns 30, counted 1554.5.
const DaySummaryAmounts kExample{money("200"), money("1234.5"), money("100"),
                                 money("50"), money("30"), money("1554.5")};

TEST(SlipLayoutTest, ShiftCloseSlipOfTheWorkedExampleByteForByte)
{
    EXPECT_EQ(RawSlipText(ShiftCloseSlipLines(kHeader, kExample)),
              expected_slips::raw(expected_slips::shiftCloseLines()));
}

TEST(SlipLayoutTest, OperatorChangeSlipOfTheWorkedExampleByteForByte)
{
    EXPECT_EQ(RawSlipText(OperatorChangeSlipLines(kHeader, kExample)),
              expected_slips::raw(expected_slips::operatorChangeLines()));
}

QByteArray lineStartingWith(const std::vector<SlipLine> &lines, const char16_t *label)
{
    const QByteArray prefix = gbk::encode(label);
    // Splitting on LF leaves each line's CR at its end, which chopped(1) then removes.
    const QList<QByteArray> raw = RawSlipText(lines).split('\n');
    for (const QByteArray &line : raw)
        if (line.startsWith(prefix))
            return line.chopped(1);
    // No line with the label gives an empty array, which then fails the comparison.
    return {};
}

struct AmountCase {
    const char *name;
    DaySummaryAmounts row;
    const char16_t *label;
    const char *printed;
};

class SlipAmountTest : public ::testing::TestWithParam<AmountCase> {};

TEST_P(SlipAmountTest, AmountIsFixedTwoDecimalsRightAlignedInTwenty)
{
    const AmountCase &c = GetParam();
    // Label bytes, then blanks up to 20 minus the amount's length: "-80.00" is 6 bytes and gets 14
    // blanks.
    const QByteArray expected = gbk::encode(c.label)
        + QByteArray(20 - int(qstrlen(c.printed)), ' ') + c.printed;
    EXPECT_EQ(lineStartingWith(ShiftCloseSlipLines(kHeader, c.row), c.label), expected);
}

// negative_cash gives 100 - 50 - 100 - 30 = -80. zero_float uses a default row, so every amount is
// zero. sums_stay_exact gives 0.1 + 0.2 - 0 = 0.30.
INSTANTIATE_TEST_SUITE_P(Amounts, SlipAmountTest, ::testing::Values(
    // Counted less than card and stored-value sales: the cash in the till is negative.
    AmountCase{"negative_cash", {money("200"), money("0"), money("100"), money("50"), money("30"), money("100")},
               u"当前现金：", "-80.00"},
    AmountCase{"zero_float", {}, u"零用金额：", "0.00"},
    AmountCase{"third_decimal_rounds_half_away", {money("0.005"), {}, {}, {}, {}, {}},
               u"零用金额：", "0.01"},
    AmountCase{"sums_stay_exact", {money("0.1"), money("0.2"), {}, {}, {}, {}},
               u"应有现金：", "0.30"}),
    [](const ::testing::TestParamInfo<AmountCase> &info) { return std::string(info.param.name); });

TEST(SlipLayoutTest, LongOperatorNameWidensTheLineAndIsNotCut)
{
    SlipHeader header = kHeader;
    header.operatorName = QStringLiteral("欧阳长名字六");  // 12 bytes
    // The line after the title holds the operator. Its 12-byte name overflows the 10-byte field
    // uncut, so the line is 7 + 12 + 8 + 5 = 32 bytes.
    const QByteArray line = RawSlipText(ShiftCloseSlipLines(header, kExample)).split('\n').at(1).chopped(1);
    EXPECT_EQ(line, gbk::encode(u"操作员:欧阳长名字六 机器号:02   "));
    EXPECT_EQ(line.size(), 32);
}

TEST(SlipLayoutTest, LongStoreIdTitleGetsNoBlanks)
{
    SlipHeader header = kHeader;
    header.macid = QStringLiteral("A-VERY-LONG-STORE-ID-0001");  // 25 + 9 bytes
    // The 34-byte title is wider than 32, so the raw text starts with the id itself.
    EXPECT_TRUE(RawSlipText(ShiftCloseSlipLines(header, kExample)).startsWith("A-VERY-LONG"));
}

TEST(SlipLayoutTest, PrinterRenderingDrawsEachLineAtKTimesHeightPlusThree)
{
    RecordingPrintDevices devices;
    devices.textHeight = 16;
    // Opening the printer on the recording devices records the job later read as jobs[0].
    std::unique_ptr<PrinterCanvas> canvas = devices.OpenPrinter(QStringLiteral("POS58"), {});
    const QStringList lines = expected_slips::shiftCloseLines();
    DrawSlip(*canvas, ShiftCloseSlipLines(kHeader, kExample));

    using DrawCall = RecordingPrintDevices::DrawCall;
    QList<DrawCall> expected{{DrawCall::Kind::FontSize, 0, 0, {}, 9, {}}};
    for (int k = 0; k < lines.size(); ++k)
        expected << DrawCall{DrawCall::Kind::Text, 0, k * 19, lines[k], 0, {}};
    EXPECT_EQ(devices.jobs[0].calls, expected);
}

}  // namespace
