#include "terminal/app/tests/test_application.h"
#include "terminal/session/window_fonts.h"

#include <QFontInfo>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

// Whatever a form asks for, its amounts must be drawn in a text face: the face asked for or a
// stand-in, never whatever fontconfig offers for an unknown name.
TEST(WindowFonts, EveryFaceTheFormsNameDrawsInATextFace)
{
    testApplication();
    for (const QString &family : {kSongTi, kHeiTi, QStringLiteral("Impact"), QStringLiteral("隶书")}) {
        const QFont font = windowFont(family, 35, true);
        EXPECT_EQ(font.family(), family);
        EXPECT_EQ(font.pixelSize(), 35);
        EXPECT_TRUE(font.bold());
        const QString drawnIn = QFontInfo(font).family();
        EXPECT_TRUE(font.families().contains(drawnIn)) << drawnIn.toStdString();
        EXPECT_TRUE(QRawFont::fromFont(font).supportsCharacter(u'7')) << drawnIn.toStdString();
    }
}

}  // namespace
