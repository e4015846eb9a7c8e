/*
 * Tests page metafiles and page export. It covers metafileSizeFor, and for pageMetafile the
 * header, object handles, bounds, font and text records, alignment, frames and pictures; for
 * exportPages it covers file names, plain and gzip-packed forms and the error for a missing
 * folder. Each metafile is split with emftest::records and its fields are read at fixed byte
 * offsets. smallPage holds one item of each kind and is shared by several tests and by the
 * PageExport fixture, which exports two copies into a temporary folder.
 */
#include "pagecast/export/emf_export.h"
#include "pagecast/export/page_metafile.h"
#include "pagecast/export/run_error.h"

#include "common/pagefile/page_file.h"
#include "emf_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <map>
#include <set>

namespace {

using namespace pagecast;

// Builds a 宋体 text item 12 pixels high; cellText joins the lines with CR LF, the pair that
// spreadsheet export strips.
TextItem textAt(QRectF rect, QStringList lines, HAlign h = HAlign::Left)
{
    TextItem t;
    t.rect = rect;
    t.lines = lines;
    t.cellText = lines.join("\r\n");
    t.font.name = "宋体";
    t.font.heightPx = 12;
    t.hAlign = h;
    return t;
}

// An 80 × 120 mm page holding a bold title with a left and bottom frame and a fill, a line with a
// pen of 2, five shapes of different kinds in one rectangle, and a 2 × 2 red picture.
PreparedPage smallPage()
{
    PreparedPage page;
    page.widthMm = 80;
    page.heightMm = 120;
    TextItem title = textAt({20, 10, 200, 20}, {"合计 12"});
    title.font.bold = true;
    title.frame.sides = FrameSpec::Left | FrameSpec::Bottom;
    title.fill = 0x00E0E0E0;
    page.items.push_back(title);
    page.items.push_back(LineItem{{10, 40}, {290, 40}, 0x000000FF, 2});
    for (const auto kind : {ShapeItem::Kind::Rectangle, ShapeItem::Kind::RoundRectangle, ShapeItem::Kind::Ellipse,
                            ShapeItem::Kind::Triangle, ShapeItem::Kind::Diamond})
        page.items.push_back(ShapeItem{{10, 50, 40, 30}, kind, 0, 1, 0x0000FF00});
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(qRgb(255, 0, 0));
    page.items.push_back(PictureItem{{100, 100, 20, 20}, picture, {}});
    return page;
}

std::vector<emftest::Record> recordsOfType(const std::vector<emftest::Record> &all, std::uint32_t type)
{
    std::vector<emftest::Record> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out), [type](const auto &r) { return r.type == type; });
    return out;
}

// Most significant byte first; 0x01020304 gives 01 02 03 04.
QByteArray bigEndian(quint32 v)
{
    return QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
}

// Least significant byte first; 14 gives 0E 00 00 00, the byte order of the metafile's own fields.
QByteArray littleEndian(quint32 v)
{
    return QByteArray(1, char(v)) + char(v >> 8) + char(v >> 16) + char(v >> 24);
}

// A shape with default kind and colours; only its rectangle and pen width are set, which is all
// the bounds test varies.
ShapeItem box(QRectF rect, double penWidth = 1)
{
    ShapeItem s;
    s.rect = rect;
    s.penWidth = penWidth;
    return s;
}

// Answers an empty array when the file cannot be opened, so later size and content checks fail
// instead of reading a missing file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Worked case: 210 mm × 96 / 25.4 = 793.70 px, and / 0.95 = 835.47, which rounds to 835; 297 mm
// gives 1122.52 and then 1181.6, which rounds to 1182.
TEST(MetafileSize, PageInPixelsEnlargedByOneOverPointNineFive)
{
    const struct {
        double widthMm, heightMm;
        QSize expected;
    } cases[] = {
        {210, 297, {835, 1182}},
        {80, 120, {318, 477}},
        {80, 93.1, {318, 370}},
    };
    for (const auto &c : cases) {
        PreparedPage page;
        page.widthMm = c.widthMm;
        page.heightMm = c.heightMm;
        EXPECT_EQ(metafileSizeFor(page), c.expected) << c.widthMm << "x" << c.heightMm;
    }
}

// Offsets in the header are 40 signature, 44 version, 48 total bytes and 52 record count; the
// first record must be the header and the last must be EOF.
TEST(Metafile, HeaderDescribesTheFileAndRecordsTileIt)
{
    const QByteArray emf = pageMetafile(smallPage());
    const std::vector<emftest::Record> all = emftest::records(emf);
    ASSERT_GE(all.size(), 2u);
    const emftest::Record &header = all.front();
    ASSERT_EQ(header.type, emftest::Header);
    EXPECT_EQ(header.size, 108u);
    EXPECT_EQ(header.u32(40), 0x464D4520u);
    EXPECT_EQ(header.u32(44), 0x00010000u);
    EXPECT_EQ(header.u32(48), std::uint32_t(emf.size()));
    EXPECT_EQ(header.u32(52), std::uint32_t(all.size()));
    EXPECT_EQ(all.back().type, emftest::Eof);

    // Frame: 318 × 477 pixels at 96 dpi in hundredths of a millimetre.
    EXPECT_EQ(header.i32(24), 0);
    EXPECT_EQ(header.i32(28), 0);
    // 318 px × 2540 / 96 = 8414.4 becomes 8414, and 477 px gives 12621.25, which becomes 12621.
    EXPECT_EQ(header.i32(32), 8414);
    EXPECT_EQ(header.i32(36), 12621);
    // Reference device at 96 dpi.
    EXPECT_EQ(header.i32(72) * 254, header.i32(80) * 960);
    EXPECT_EQ(header.i32(76) * 254, header.i32(84) * 960);
    EXPECT_EQ(header.i32(100), header.i32(80) * 1000);
    EXPECT_EQ(header.i32(104), header.i32(84) * 1000);

    // Each record size is a multiple of four and all sizes sum to the file length, so the records
    // follow each other with no gap or overlap.
    std::uint32_t total = 0;
    for (const emftest::Record &r : all) {
        EXPECT_EQ(r.size % 4, 0u) << "record type " << r.type;
        total += r.size;
    }
    EXPECT_EQ(total, std::uint32_t(emf.size()));
}

TEST(Metafile, ObjectsAreCreatedWithinTheHandleTableAndAllDeleted)
{
    const std::vector<emftest::Record> all = emftest::records(pageMetafile(smallPage()));
    // Every created handle must lie between 1 and one less than this handle count, and no live
    // handle may be created twice.
    const std::uint32_t handleTable = all.front().u16(56);
    std::set<std::uint32_t> live;
    std::uint32_t created = 0;
    for (const emftest::Record &r : all) {
        if (r.type == emftest::CreatePen || r.type == emftest::CreateBrushIndirect
            || r.type == emftest::ExtCreateFontIndirectW) {
            const std::uint32_t h = r.u32(8);
            EXPECT_GT(h, 0u);
            EXPECT_LT(h, handleTable);
            EXPECT_TRUE(live.insert(h).second) << "handle " << h << " reused while alive";
            ++created;
        } else if (r.type == emftest::SelectObject) {
            const std::uint32_t h = r.u32(8);
            // Handles with the top bit set are stock objects and may be selected without being
            // created.
            EXPECT_TRUE((h & 0x80000000u) || live.count(h)) << "selects unknown handle " << h;
        } else if (r.type == emftest::DeleteObject) {
            EXPECT_EQ(live.erase(r.u32(8)), 1u);
        }
    }
    EXPECT_GT(created, 0u);
    // Every pen, brush and font created on the page must be deleted by the end.
    EXPECT_TRUE(live.empty());
}

TEST(Metafile, BoundsCoverWhatIsDrawn)
{
    // Reads the header's bounds at offsets 8 to 20 as an inclusive rectangle, for a page that
    // holds only the given item.
    const auto boundsOf = [](PageItem item) {
        PreparedPage page;
        page.items.push_back(std::move(item));
        const emftest::Record header = emftest::records(pageMetafile(page)).front();
        return QRect(QPoint(header.i32(8), header.i32(12)), QPoint(header.i32(16), header.i32(20)));
    };
    TextItem filled = textAt({20, 30, 100, 20}, {});
    filled.fill = 0x00FFFFFF;
    const struct {
        const char *what;
        PageItem item;
        QRect expected;
    } cases[] = {
        {"thin rectangle", box({10, 20, 30, 40}), QRect(QPoint(10, 20), QPoint(39, 59))},
        {"wide pen straddles the edge", box({10, 20, 30, 40}, 5),
         QRect(QPoint(8, 18), QPoint(41, 61))},
        {"filled box", filled, QRect(QPoint(20, 30), QPoint(119, 49))},
        {"line", LineItem{{10, 40}, {290, 40}, 0, 1}, QRect(QPoint(10, 40), QPoint(290, 40))},
        {"text clipped to its box", textAt({0, 0, 30, 16}, {"长长长长长长长长"}), QRect(QPoint(2, 1), QPoint(29, 12))},
        // A memo stretched by a long text can reach far past the page; the integers must not wrap.
        {"box past any page", box({0, 0, 1e12, 1e12}), QRect(QPoint(0, 0), QPoint((1 << 24) - 1, (1 << 24) - 1))},
        {"line past any page", LineItem{{-1e12, 5}, {1e12, 5}, 0, 1}, QRect(QPoint(-(1 << 24), 5), QPoint(1 << 24, 5))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(boundsOf(c.item), c.expected) << c.what;

    const emftest::Record empty = emftest::records(pageMetafile(PreparedPage{})).front();
    // A page with no items writes bounds whose left lies past their right.
    EXPECT_GT(empty.i32(8), empty.i32(16)) << "an empty picture has empty bounds";
}

TEST(Metafile, TextCarriesFontAndFullWidthAdvancesForChinese)
{
    const std::vector<emftest::Record> all = emftest::records(pageMetafile(smallPage()));
    const auto fonts = recordsOfType(all, emftest::ExtCreateFontIndirectW);
    ASSERT_EQ(fonts.size(), 1u);
    const emftest::Record &font = fonts.front();
    // The font record must match the title: height −12 for 12 pixels, 700 at offset 28 for bold,
    // 134 at byte 35, and the face name 宋体 ending in a zero unit.
    EXPECT_EQ(font.i32(12), -12);
    EXPECT_EQ(font.i32(28), 700);
    EXPECT_EQ(std::uint8_t(font.bytes[35]), 134);
    EXPECT_EQ(font.utf16(40, 3), QString("宋体") + QChar(0));

    const auto texts = recordsOfType(all, emftest::ExtTextOutW);
    ASSERT_EQ(texts.size(), 1u);
    const emftest::Record &text = texts.front();
    EXPECT_EQ(text.i32(36), 22);  // box left + inner gap
    EXPECT_EQ(text.i32(40), 11);
    ASSERT_EQ(text.u32(44), 5u);
    EXPECT_EQ(text.utf16(int(text.u32(48)), 5), "合计 12");
    const int dx = int(text.u32(72));
    std::vector<std::int32_t> advances;
    for (int i = 0; i < 5; ++i)
        advances.push_back(text.i32(dx + 4 * i));
    // 合 and 计 take two bytes in GBK and advance the full 12 px, while the space, 1 and 2 advance
    // half of it, 6 px, following textAdvances.
    EXPECT_EQ(advances, (std::vector<std::int32_t>{12, 12, 6, 6, 6}));
}

TEST(Metafile, LinesArePlacedByAlignment)
{
    // Box from x 10 to 110 with a 2-pixel inner gap; both texts are 24 pixels wide at height 12.
    // A memo with its own inner margin (5) moves its text as the engine broke it.
    const struct {
        HAlign align;
        double gapX;
        int expectedX;
    } cases[] = {
        {HAlign::Left, 2, 12},
        {HAlign::Right, 2, 84},
        {HAlign::Center, 2, 48},
        {HAlign::Left, 5, 15},
        {HAlign::Right, 5, 81},
    };
    for (const auto &c : cases) {
        PreparedPage page;
        for (const QString text : {"金额", "abcd"}) {
            TextItem item = textAt({10, 0, 100, 20}, {text}, c.align);
            item.gapXPx = c.gapX;
            page.items.push_back(item);
        }
        const auto texts = recordsOfType(emftest::records(pageMetafile(page)), emftest::ExtTextOutW);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].i32(36), c.expectedX) << int(c.align) << " gap " << c.gapX;
        EXPECT_EQ(texts[1].i32(36), c.expectedX) << int(c.align) << " gap " << c.gapX;
    }
}

TEST(Metafile, FrameSidesAreDrawnOnTheBoxEdges)
{
    using Segment = std::pair<QPoint, QPoint>;
    // Pairs each LineTo with the MoveToEx before it, giving the frame segments in the order they
    // were drawn.
    const auto segmentsOf = [](unsigned sides) {
        PreparedPage page;
        TextItem framed = textAt({10, 20, 100, 30}, {});
        framed.frame.sides = sides;
        page.items.push_back(framed);
        std::vector<Segment> out;
        QPoint from;
        for (const emftest::Record &r : emftest::records(pageMetafile(page))) {
            if (r.type == emftest::MoveToEx)
                from = QPoint(r.i32(8), r.i32(12));
            else if (r.type == emftest::LineTo)
                out.emplace_back(from, QPoint(r.i32(8), r.i32(12)));
        }
        return out;
    };
    // Each segment ends one pixel past the box's right or bottom edge (51 and 111). Whatever the
    // order of the flags, the sides come out as left, right, top, bottom.
    const Segment left{{10, 20}, {10, 51}}, right{{110, 20}, {110, 51}}, top{{10, 20}, {111, 20}},
        bottom{{10, 50}, {111, 50}};
    const struct {
        unsigned sides;
        std::vector<Segment> expected;
    } cases[] = {
        {0, {}},
        {FrameSpec::Left, {left}},
        {FrameSpec::Top | FrameSpec::Right, {right, top}},
        {FrameSpec::Left | FrameSpec::Right | FrameSpec::Top | FrameSpec::Bottom, {left, right, top, bottom}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(segmentsOf(c.sides), c.expected) << "sides " << c.sides;
}

// The picture is drawn at 50,60 at 30 × 20 from a 3 × 2 source; the bitmap header at the offset
// read from 48 gives 24 bits per pixel at +14.
TEST(Metafile, PictureIsABottomUpDibStretchedOntoItsBox)
{
    PreparedPage page;
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 255));
    image.setPixel(0, 0, qRgb(255, 0, 0));
    page.items.push_back(PictureItem{{50, 60, 30, 20}, image, {}});
    const auto dibs = recordsOfType(emftest::records(pageMetafile(page)), emftest::StretchDiBits);
    ASSERT_EQ(dibs.size(), 1u);
    const emftest::Record &dib = dibs.front();
    EXPECT_EQ(dib.i32(24), 50);
    EXPECT_EQ(dib.i32(28), 60);
    EXPECT_EQ(dib.i32(40), 3);
    EXPECT_EQ(dib.i32(44), 2);
    EXPECT_EQ(dib.i32(72), 30);
    EXPECT_EQ(dib.i32(76), 20);
    const int info = int(dib.u32(48));
    EXPECT_EQ(dib.u16(info + 14), 24);
    const int bits = int(dib.u32(56));
    // Three pixels of three bytes give 9 bytes per row, padded to the next multiple of 4, which is
    // 12, and there are two rows.
    EXPECT_EQ(dib.u32(60), 2u * 12u);  // rows of 9 bytes padded to 12
    // The top-left red pixel lives in the last row, blue-green-red.
    EXPECT_EQ(dib.bytes.mid(bits + 12, 3), QByteArray("\x00\x00\xFF", 3));
    EXPECT_EQ(dib.bytes.mid(bits, 3), QByteArray("\xFF\x00\x00", 3));
}

class PageExport : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Two identical pages, so each export should write two files.
    PreparedReport report{{smallPage(), smallPage()}};
};

TEST_F(PageExport, NamesFilesExactlyByPageNumberAndBaseName)
{
    // Each name is the page number counting from 1, an underscore, the base name as given with its
    // dots, and .emf.
    ASSERT_EQ(exportPages(report, dir.path(), "a.b_77", false), 2);
    QStringList names = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(names, (QStringList{"1_a.b_77.emf", "2_a.b_77.emf"}));

    // An empty report answers 0 and adds no file.
    EXPECT_EQ(exportPages(PreparedReport{}, dir.path(), "none_1", false), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(PageExport, PlainAndPackedFormsHoldTheSameMetafile)
{
    ASSERT_EQ(exportPages(report, dir.path(), "r_1", false), 2);
    const QByteArray plain = readFile(dir.filePath("1_r_1.emf"));
    ASSERT_GT(plain.size(), 108);
    EXPECT_EQ(plain.left(4), QByteArray("\x01\x00\x00\x00", 4));
    EXPECT_EQ(plain.mid(40, 4), QByteArray(" EMF"));
    // The plain file ends with a 20-byte EOF record: type 14, size 20, a zero count, the offset 16
    // and the size 20 repeated.
    EXPECT_EQ(plain.right(20), littleEndian(14) + littleEndian(20) + littleEndian(0) + littleEndian(16)
                                   + littleEndian(20));

    ASSERT_EQ(exportPages(report, dir.path(), "r_2", true), 2);
    const QByteArray packed = readFile(dir.filePath("1_r_2.emf"));
    const QByteArray name = QFile::encodeName(dir.filePath("1_r_2"));
    const quint32 adler = quint32(adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef *>(plain.constData()),
                                          uInt(plain.size())));
    // The packed file starts with 1F 8B 08 08. Bytes 4–7 hold the Adler-32 of the plain metafile,
    // most significant byte first, then two zero bytes, then the output path without extension
    // ending in a zero byte; the last four bytes hold the plain size, least significant byte
    // first.
    EXPECT_EQ(packed.left(4), QByteArray("\x1F\x8B\x08\x08", 4));
    EXPECT_EQ(packed.mid(4, 4), bigEndian(adler));
    EXPECT_EQ(packed.mid(8, 2), QByteArray(2, '\0'));
    EXPECT_EQ(packed.mid(10, name.size() + 1), name + '\0');
    EXPECT_EQ(packed.right(4), littleEndian(quint32(plain.size())));
    const pagefile::ReadResult unpacked = pagefile::read(packed);
    ASSERT_TRUE(unpacked.ok());
    EXPECT_EQ(unpacked.data, plain);
}

TEST_F(PageExport, UnwritableFolderThrows)
{
    try {
        // The first page already fails, so the message names 1_r_1.emf.
        exportPages(report, dir.filePath("missing"), "r_1", true);
        FAIL() << "no error";
    } catch (const RunError &e) {
        EXPECT_EQ(e.kind, "EFCreateError");
        EXPECT_TRUE(e.message.contains("1_r_1.emf"));
    }
}

// An independent reader must understand our files; it is only there on workstations.
TEST_F(PageExport, LibreOfficeRendersThePage)
{
    // The test is skipped when soffice is not on the path; a profile inside the temporary folder
    // keeps the conversion separate from any user setup, and the test waits at most two minutes.
    const QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice not installed";
    ASSERT_EQ(exportPages(report, dir.path(), "lo_1", false), 2);
    QProcess convert;
    convert.setWorkingDirectory(dir.path());
    convert.start(office, {"-env:UserInstallation=file://" + dir.filePath("profile"), "--headless",
                           "--convert-to", "png", "--outdir", dir.path(), dir.filePath("1_lo_1.emf")});
    ASSERT_TRUE(convert.waitForFinished(120000));
    EXPECT_GT(QFileInfo(dir.filePath("1_lo_1.png")).size(), 0);
}

}  // namespace
