#include "terminal/app/tests/test_application.h"
#include "terminal/session/window_fonts.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

// Every face the forms name comes out as the installed face the program's rules give for it,
// not as whatever the desktop offers for an unknown name.
TEST(WindowFonts, EveryFaceTheFormsNameDrawsInItsStandIn)
{
    testApplication();
    const struct {
        QString asked;
        const char *drawnIn;
    } faces[] = {
        {kSongTi, "AR PL UMing CN"},
        {kHeiTi, "WenQuanYi Micro Hei"},
        {QStringLiteral("隶书"), "AR PL UKai CN"},
        {QStringLiteral("Impact"), "Liberation Sans Narrow"},
    };
    for (const auto &face : faces) {
        SCOPED_TRACE(face.asked.toStdString());
        for (const bool bold : {false, true}) {
            const QFont font = windowFont(face.asked, 35, bold);
            EXPECT_EQ(font.family(), face.asked);
            EXPECT_EQ(font.pixelSize(), 35);
            EXPECT_EQ(font.bold(), bold);
            EXPECT_EQ(QFontInfo(font).family(), QString(face.drawnIn));
            EXPECT_TRUE(QRawFont::fromFont(font).supportsCharacter(u'7'));
        }
    }
}

// Texts padded by byte counts (a Chinese character counts two) keep their columns in 宋体, as
// in SimSun: a blank, a digit and a letter are each half a Chinese character wide.
TEST(WindowFonts, SongTiGivesLatinHalfTheWidthOfAChineseCharacter)
{
    testApplication();
    for (const int pixels : {12, 15, 21}) {
        SCOPED_TRACE(pixels);
        const QFontMetricsF metrics(windowFont(kSongTi, pixels));
        const qreal chinese = metrics.horizontalAdvance(QStringLiteral("汉"));
        EXPECT_DOUBLE_EQ(chinese, pixels);
        for (const char16_t latin : {u' ', u'0', u'7', u'.', u'a', u'W', u':'})
            EXPECT_DOUBLE_EQ(2 * metrics.horizontalAdvance(QChar(latin)), chinese)
                << char(latin);
    }
}

}  // namespace
