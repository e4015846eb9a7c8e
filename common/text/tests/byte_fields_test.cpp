/*
 * Checks the byte-counted field helpers against hand-worked cases, including Chinese text whose
 * two-byte characters shift the padding.
 */
#include "common/text/byte_fields.h"

#include "common/text/gbk.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFit, FitLeftAndFitRightCountGbkBytes)
{
    const struct {
        const char *text;
        int n;
        QByteArray left;
        QByteArray right;
    } cases[] = {
        {"abc", 5, "abc  ", "  abc"},
        {"abcdef", 4, "cdef", "cdef"},
        {"", 3, "   ", "   "},
        {"abc", 0, "", ""},
        // 合计 is four bytes; a Chinese character counts two.
        {"合计", 6, QByteArray::fromHex("bacfbcc6") + "  ", "  " + QByteArray::fromHex("bacfbcc6")},
        // The last three bytes start inside 合: the bytes are kept as they are.
        {"合计", 3, QByteArray::fromHex("cfbcc6"), QByteArray::fromHex("cfbcc6")},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(FitLeft(text, c.n), c.left) << c.text << " " << c.n;
        EXPECT_EQ(FitRight(text, c.n), c.right) << c.text << " " << c.n;
    }
}

// "+5" loses its sign before padding, "12345" stays whole although it is longer than n, and "007"
// with n 2 drops its leading zeros and gets one back.
TEST(TextFit, PadNumber)
{
    const struct {
        const char *digits;
        int n;
        const char *expected;
    } cases[] = {
        {"42", 7, "0000042"},   {"007", 2, "07"},     {"12345", 3, "12345"},
        {"+5", 3, "005"},       {"41", 10, "0000000041"}, {"0", 1, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PadNumber(QStringLiteral("0"), QString::fromUtf8(c.digits), c.n),
                  QString::fromUtf8(c.expected))
            << c.digits;
}

TEST(TextFit, PadNumberRefusesWhatIsNotAnInteger)
{
    for (const char *digits : {"", "abc", "4.2", "1e3"})
        EXPECT_FALSE(PadNumber(QStringLiteral("0"), QString::fromUtf8(digits), 5)) << digits;
    // An empty pad is refused even when the digits form a valid integer.
    EXPECT_FALSE(PadNumber(QString(), QStringLiteral("1"), 5));
}

struct CentreCase {
    const char16_t *text;
    int width;
    // The number of blanks Centred is expected to prefix.
    int blanks;
};

class CentredTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CentredTest, PrefixesHalfTheRoomCountedInBytes)
{
    const CentreCase c = GetParam();
    const QByteArray text = gbk::encode(QString::fromUtf16(c.text));
    EXPECT_EQ(Centred(text, c.width), QByteArray(c.blanks, ' ') + text);
}

// Counts are in GBK bytes: "001 下班汇总" is 4 plus 8 bytes, so (32 - 12) / 2 gives 10; a text at or
// over the width gets none, and an empty text in 30 gets 15.
INSTANTIATE_TEST_SUITE_P(Widths, CentredTest, ::testing::Values(
    CentreCase{u"测试打印", 30, 11},
    CentreCase{u"Tarnwick软件科技", 30, 7},
    CentreCase{u"001 下班汇总", 32, 10},
    CentreCase{u"001更换操作员", 32, 9},
    CentreCase{u"123456789012345678901234567890", 30, 0},
    CentreCase{u"12345678901234567890123456789012345", 32, 0},
    CentreCase{u"", 30, 15}));

TEST(TextFieldsTest, PaddingFillsTheFieldAndNeverCuts)
{
    // 张三 encodes to four bytes, so six blanks fill a width of 10.
    EXPECT_EQ(PaddedRight(gbk::encode(u"张三"), 10), QByteArray("\xD5\xC5\xC8\xFD      "));
    EXPECT_EQ(PaddedRight("abcdefghijkl", 10), QByteArray("abcdefghijkl"));
    EXPECT_EQ(PaddedLeft("12.50", 8), QByteArray("   12.50"));
    EXPECT_EQ(PaddedLeft("123456789", 8), QByteArray("123456789"));
}

}  // namespace
