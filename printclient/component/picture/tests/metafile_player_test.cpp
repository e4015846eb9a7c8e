#include "printclient/component/picture/metafile_player.h"
#include "printclient/component/picture/tests/test_pictures.h"

#include "pagecast/export/emf_writer.h"
#include "terminal/session/testing/test_application.h"

#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using namespace ticketprint;
using namespace ticketprint::testing;
using pagecast::EmfWriter;

class MetafilePlayer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureTestApplication<QGuiApplication>(); }

    // Plays onto a white page and answers the error text; the page keeps what was drawn.
    QString play(const QByteArray &picture, const QRect &target, QSize pageSize = QSize(300, 200))
    {
        page = whitePage(pageSize);
        QPainter painter(&page);
        return playMetafile(&painter, picture, target);
    }

    QImage page;
};

struct Probe {
    QPoint at;
    bool dark;
};

void expectProbes(const QImage &page, std::initializer_list<Probe> probes)
{
    for (const Probe &p : probes)
        EXPECT_EQ(isDark(page, p.at), p.dark) << "at " << p.at.x() << "," << p.at.y();
}

TEST_F(MetafilePlayer, StretchesTheFrameOntoTheTarget)
{
    // 100 × 50 onto 200 × 100 at (50, 30): every logical pixel becomes two, shifted.
    ASSERT_EQ(play(boxPicture(), QRect(50, 30, 200, 100)), QString());
    expectProbes(page, {{{70, 50}, true},   {{109, 69}, true},  {{90, 60}, true},
                        {{68, 60}, false},  {{111, 60}, false}, {{90, 48}, false},
                        {{90, 71}, false},  {{20, 20}, false},  {{280, 180}, false}});
}

TEST_F(MetafilePlayer, StretchesUnevenlyWhenTheTargetHasAnotherShape)
{
    // Only the width doubles: the box spans x 20-60 and y 10-20.
    ASSERT_EQ(play(boxPicture(), QRect(0, 0, 200, 50)), QString());
    expectProbes(page, {{{22, 12}, true}, {{58, 18}, true}, {{18, 15}, false}, {{40, 22}, false}});
}

TEST_F(MetafilePlayer, DrawsEveryKindOfRecordTheConsoleWrites)
{
    // Twice the size: every logical pixel becomes two.
    ASSERT_EQ(play(fullPicture(), QRect(0, 0, 200, 100)), QString());
    expectProbes(page, {
                           {{40, 30}, true},    // the box
                           {{80, 75}, true},    // inside the triangle
                           {{64, 62}, false},   // beside it
                           {{164, 64}, true},   // the stretched bitmap
                           {{4, 4}, true},      // the fill inside the clip
                           {{14, 4}, false},    // clipped away
                       });
    // The line at y 45, one device pixel, and nothing else under the text's column.
    EXPECT_GT(darkPixels(page, QRect(150, 88, 1, 5)), 0);
    EXPECT_EQ(darkPixels(page, QRect(150, 30, 1, 56)), 0);
    // The text sits in its box (120-140, 10-26) and nowhere else in that band.
    const QRect textBox(118, 8, 24, 22);
    EXPECT_GT(darkPixels(page, textBox), 0);
    EXPECT_EQ(darkPixels(page, QRect(100, 0, 100, 30)), darkPixels(page, textBox));
}

TEST_F(MetafilePlayer, BitmapsKeepTheirColoursAndRowOrder)
{
    EmfWriter writer(QSize(40, 40));
    QImage quarters(2, 2, QImage::Format_RGB32);
    quarters.setPixel(0, 0, qRgb(255, 0, 0));
    quarters.setPixel(1, 0, qRgb(0, 255, 0));
    quarters.setPixel(0, 1, qRgb(0, 0, 255));
    quarters.setPixel(1, 1, qRgb(255, 255, 255));
    writer.stretchImage(QRect(0, 0, 40, 40), quarters);
    ASSERT_EQ(play(writer.finish(), QRect(0, 0, 40, 40), QSize(40, 40)), QString());
    EXPECT_EQ(page.pixel(10, 10), qRgb(255, 0, 0));
    EXPECT_EQ(page.pixel(30, 10), qRgb(0, 255, 0));
    EXPECT_EQ(page.pixel(10, 30), qRgb(0, 0, 255));
    EXPECT_EQ(page.pixel(30, 30), qRgb(255, 255, 255));
}

TEST_F(MetafilePlayer, PlacesAPlaceableMetafileByItsWindow)
{
    // A window of 1000 × 500 units onto 200 × 100 pixels; a black box at (100, 100)-(300, 200).
    const QByteArray wmf = placeableWmf(QRect(0, 0, 1000, 500), 2,
                                        {{0x020B, {0, 0}},
                                         {0x020C, {500, 1000}},
                                         {0x02FC, {0, 0, 0, 0}},   // black solid brush, slot 0
                                         {0x012D, {0}},
                                         {0x02FA, {5, 0, 0, 0, 0}},  // null pen, slot 1
                                         {0x012D, {1}},
                                         {0x041B, {200, 300, 100, 100}}});
    ASSERT_EQ(play(wmf, QRect(0, 0, 200, 100)), QString());
    expectProbes(page, {{{22, 22}, true}, {{58, 38}, true}, {{18, 30}, false}, {{62, 30}, false}, {{40, 42}, false}});
}

TEST_F(MetafilePlayer, RecordsNamingMissingObjectsArePassedOver)
{
    QByteArray picture = boxPicture();
    // The black brush's selection names a slot the header never made room for: the box is
    // filled with the white brush a page starts with.
    putU32(picture, emfRecordAt(picture, 37, 1) + 8, 0x7FFF);
    EXPECT_EQ(play(picture, QRect(0, 0, 100, 50)), QString());
    EXPECT_TRUE(allWhite(page));
}

TEST_F(MetafilePlayer, WithoutPainterOrTargetItOnlyChecks)
{
    EXPECT_EQ(playMetafile(nullptr, boxPicture(), QRect(0, 0, 100, 50)), QString());
    EXPECT_EQ(playMetafile(nullptr, "not a picture", QRect(0, 0, 100, 50)), QStringLiteral("page picture is not a metafile"));
    EXPECT_EQ(play(boxPicture(), QRect()), QString());
    EXPECT_TRUE(allWhite(page));
}

TEST_F(MetafilePlayer, StretchedTextIsDrawnAsOutlines)
{
    // Found by fuzzing: a header whose device sizes map the frame 72 times wider and 250 times
    // flatter made the font engine fail on the glyph bitmaps of "X" and "W", and Qt crashed.
    EmfWriter writer(QSize(100, 50));
    writer.textOut(QPoint(0, 0), u"XW", {}, QRect(0, 0, 10, 10));
    QByteArray picture = writer.finish();
    putU32(picture, 76, 392192);
    putU32(picture, 80, 65696);
    EXPECT_EQ(play(picture, QRect(4, 4, 56, 56)), QString());
}

TEST_F(MetafilePlayer, TextFarOffThePageIsLeftOut)
{
    // Advances of 2^30 put glyphs beyond any page, where their positions overflow.
    EmfWriter writer(QSize(100, 50));
    writer.textOut(QPoint(10, 10), u"HHH", std::array<qint32, 3>{2, 1 << 30, 1 << 30}, QRect(10, 10, 20, 10));
    writer.textOut(QPoint(-2147483640, 30), u"HH", {}, QRect(0, 30, 20, 10));
    ASSERT_EQ(play(writer.finish(), QRect(0, 0, 200, 100)), QString());
    EXPECT_GT(darkPixels(page, QRect(16, 16, 30, 30)), 0);
}

// Each broken picture ends with its error and nothing of it is drawn, not even the records
// before the broken one.
struct Broken {
    const char *name;
    std::function<QByteArray()> bytes;
    QString error;
};

QByteArray patched(std::uint32_t type, qsizetype offset, std::uint32_t value)
{
    QByteArray picture = fullPicture();
    putU32(picture, emfRecordAt(picture, type) + offset, value);
    return picture;
}

QString recordError(std::uint32_t type)
{
    return QStringLiteral("metafile record at byte %1 is malformed").arg(emfRecordAt(fullPicture(), type));
}

QByteArray withoutEndRecord()
{
    QByteArray picture = fullPicture();
    const qsizetype end = emfRecordAt(picture, 14);
    picture.truncate(end);
    putU32(picture, 48, std::uint32_t(end));
    return picture;
}

const std::uint16_t kBlackBrushRecord = 0x02FC;
const std::vector<WmfRecord> kWmfBox = {{kBlackBrushRecord, {0, 0, 0, 0}}, {0x012D, {0}}, {0x041B, {200, 300, 100, 100}}};

QByteArray wmfWith(std::vector<WmfRecord> extra)
{
    std::vector<WmfRecord> records = kWmfBox;
    records.insert(records.end(), extra.begin(), extra.end());
    return placeableWmf(QRect(0, 0, 1000, 500), 1, records);
}

TEST_F(MetafilePlayer, BrokenPicturesEndWithAnErrorAndDrawNothing)
{
    const Broken cases[] = {
        {"not a metafile", [] { return QByteArray("GIF89a, as some servers answer"); }, "page picture is not a metafile"},
        {"empty", [] { return QByteArray(); }, "page picture is not a metafile"},
        {"cut in half", [] { return fullPicture().left(fullPicture().size() / 2); }, "metafile is truncated"},
        {"no end record", withoutEndRecord, "metafile is truncated"},
        {"header claims less than itself", [] { return patched(1, 48, 16); }, "metafile header is malformed"},
        {"record runs past the end", [] { return patched(84, 4, 0x7FFFFFF0); }, recordError(84)},
        {"record size not whole words", [] { return patched(84, 4, 13); }, recordError(84)},
        {"record shorter than its fields", [] { return patched(27, 4, 8); }, recordError(27)},
        {"text longer than its record", [] { return patched(84, 44, 0x40000000); }, recordError(84)},
        {"text advances outside the record", [] { return patched(84, 72, 0xFFFFFFF0); }, recordError(84)},
        {"polygon with more points than bytes", [] { return patched(86, 24, 0xFFFFFFFF); }, recordError(86)},
        {"bitmap taller than its bits", [] { return patched(81, 80 + 8, 0x7FFF); }, recordError(81)},
        {"bitmap bits outside the record", [] { return patched(81, 56, 0xFFFFFF00); }, recordError(81)},
        {"placeable metafile cut short", [] { return wmfWith({}).left(30); }, "metafile is truncated"},
        {"placeable record of no size",
         [] {
             QByteArray wmf = wmfWith({});
             putU32(wmf, 40 + 2 * (3 + 4), 0);  // the selection after the brush
             return wmf;
         },
         "metafile record at byte 54 is malformed"},
        {"placeable polygon with more points than bytes", [] { return wmfWith({{0x0324, {30000, 0, 0}}}); },
         "metafile record at byte 76 is malformed"},
        {"placeable text longer than its record", [] { return wmfWith({{0x0521, {40, 0x4141, 0, 0}}}); },
         "metafile record at byte 76 is malformed"},
    };
    for (const Broken &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = c.bytes();
        EXPECT_EQ(play(bytes, QRect(0, 0, 200, 100)), c.error);
        EXPECT_TRUE(allWhite(page));
        EXPECT_EQ(playMetafile(nullptr, bytes, QRect(0, 0, 200, 100)), c.error);
    }
}

}  // namespace
