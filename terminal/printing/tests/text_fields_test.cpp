/*
 * Checks the GBK field helpers byte for byte: centring puts half the spare room in front, padding
 * fills a field, and a text at or past its width comes back whole.
 */
#include "terminal/printing/text_fields.h"

#include "common/text/gbk.h"

#include <gtest/gtest.h>

namespace {

struct CentreCase {
    const char16_t *text;
    int width;
    int blanks;
};

class CentredTest : public ::testing::TestWithParam<CentreCase> {};

TEST_P(CentredTest, PrefixesHalfTheRoomCountedInBytes)
{
    const CentreCase c = GetParam();
    const QByteArray text = gbk::encode(QString::fromUtf16(c.text));
    EXPECT_EQ(Centred(text, c.width), QByteArray(c.blanks, ' ') + text);
}

// A GBK Chinese character takes two bytes, so "001更换操作员" is 3 + 10 = 13 bytes and (32 - 13) / 2
// rounds down to 9 blanks; the empty text gets 30 / 2 = 15.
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
    // Two characters make four bytes, which leaves six blanks in a field of ten.
    EXPECT_EQ(PaddedRight(gbk::encode(u"张三"), 10), QByteArray("\xD5\xC5\xC8\xFD      "));
    EXPECT_EQ(PaddedRight("abcdefghijkl", 10), QByteArray("abcdefghijkl"));
    EXPECT_EQ(PaddedLeft("12.50", 8), QByteArray("   12.50"));
    EXPECT_EQ(PaddedLeft("123456789", 8), QByteArray("123456789"));
}

}  // namespace
