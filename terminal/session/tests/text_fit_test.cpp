/*
 * Checks the byte-fitting helpers against table cases. FitLeft and FitRight must cut or blank-pad
 * to exactly n GBK bytes, keep a cut that falls inside a character as it is, and give nothing for
 * n of zero. PadNumber must drop the sign and leading zeros, pad without ever cutting ("12345"
 * stays five bytes when n is 3), and refuse non-integers and an empty pad.
 */
#include "terminal/session/text_fit.h"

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
        // The stream suffix names the failing case, since the loop itself shows no case name.
        EXPECT_EQ(FitLeft(text, c.n), c.left) << c.text << " " << c.n;
        EXPECT_EQ(FitRight(text, c.n), c.right) << c.text << " " << c.n;
    }
}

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
    // Fractions and exponent forms count as non-integers too, so "4.2" and "1e3" are refused.
    for (const char *digits : {"", "abc", "4.2", "1e3"})
        EXPECT_FALSE(PadNumber(QStringLiteral("0"), QString::fromUtf8(digits), 5)) << digits;
    // An empty pad is refused even though "1" is a valid integer.
    EXPECT_FALSE(PadNumber(QString(), QStringLiteral("1"), 5));
}

}  // namespace
