/*
 * Drives a component object against the fixture's recording printer and checks, in device pixels,
 * what its drawing calls leave on the page. It covers grid and rectangle lines, pen styles and
 * widths, font style codes and colours, where text stands, boxed text and its clip, drawing
 * outside a job, and the font and pen that every object shares.
 */
#include "printer_fixture.h"

#include <QFontMetrics>

#include <algorithm>
#include <iterator>

namespace ticketprint::testing {
namespace {

std::vector<QLineF> linesOn(const std::vector<Drawn> &drawn)
{
    std::vector<QLineF> lines;
    for (const Drawn &d : drawn) {
        if (d.kind == Drawn::Kind::Line)
            lines.push_back(d.line);
    }
    return lines;
}

// Text comes in runs, one per font that holds its characters.
std::vector<Drawn> textsOn(const std::vector<Drawn> &drawn)
{
    std::vector<Drawn> texts;
    std::copy_if(drawn.begin(), drawn.end(), std::back_inserter(texts),
                 [](const Drawn &d) { return d.kind == Drawn::Kind::Text; });
    return texts;
}

QLineF line(int x1, int y1, int x2, int y2)
{
    return QLineF(x1, y1, x2, y2);
}

using DrawingTest = PrinterFixture;

TEST_F(DrawingTest, GridLinesLandOnConvertedPositions)
{
    ASSERT_EQ(object_->startprint(), QString());
    // Rows 3 over 100: lines at +0, +33, +66 and the bottom at +100; columns at +300, +750.
    ASSERT_EQ(object_->gr(100, 200, 1100, 300, 3, 2, QStringLiteral("300,450,"), 3, 0x101), QString());
    // In tenths, the rows fall at 200, 233, 266 and 300 and the columns at 400 and 850; converted,
    // these become 158, 184, 210, 236 and 158, 335. The pen comes out dashed and 3 wide from the
    // last two arguments, 3 and 0x101.
    const std::vector<QLineF> expected = {
        line(39, 158, 433, 158), line(39, 184, 433, 184), line(39, 210, 433, 210),
        line(39, 236, 433, 236),
        line(39, 158, 39, 236), line(158, 158, 158, 236), line(335, 158, 335, 236),
        line(433, 158, 433, 236),
    };
    EXPECT_EQ(linesOn(page(0)), expected);
    for (const Drawn &d : page(0)) {
        EXPECT_EQ(d.pen.style(), Qt::DashLine);
        EXPECT_EQ(d.pen.width(), 3);
    }
}

TEST_F(DrawingTest, PenStylesAndWidths)
{
    struct Case {
        int style;
        int width;
        Qt::PenStyle expectedStyle;
        int expectedWidth;
    };
    // Each case starts from the pen the case before it left. A negative width keeps the earlier
    // one: −1 after 4 keeps 4, and −3 after 7 keeps 7. Style 0x302 draws dotted like 2, and codes
    // 6 and 9 fall back to solid.
    const Case cases[] = {
        {0, 2, Qt::SolidLine, 2},     {1, 1, Qt::DashLine, 1},      {2, 0, Qt::DotLine, 0},
        {3, 4, Qt::DashDotLine, 4},   {4, -1, Qt::DashDotDotLine, 4}, {5, 7, Qt::NoPen, 7},
        {6, -3, Qt::SolidLine, 7},    {0x302, 1, Qt::DotLine, 1},   {9, 1, Qt::SolidLine, 1},
    };
    ASSERT_EQ(object_->startprint(), QString());
    for (const Case &c : cases)
        ASSERT_EQ(object_->lt(0, 0, 2540, 1270, c.style, c.width), QString());
    const std::vector<Drawn> &drawn = page(0);
    ASSERT_EQ(drawn.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The corner (2540, 1270) in tenths converts to (1001, 1001) pixels on both axes.
        EXPECT_EQ(drawn[i].line, line(0, 0, 1001, 1001)) << i;
        EXPECT_EQ(drawn[i].pen.style(), cases[i].expectedStyle) << "style " << cases[i].style;
        EXPECT_EQ(drawn[i].pen.width(), cases[i].expectedWidth) << "style " << cases[i].style;
    }
}

TEST_F(DrawingTest, RectangleIsFourConnectedLines)
{
    ASSERT_EQ(object_->startprint(), QString());
    ASSERT_EQ(object_->ta(100, 200, 1100, 300, 2, 0), QString());
    // The edges arrive in drawing order, and the last one closes back to the start, as the engine
    // splits a closed polygon.
    const std::vector<QLineF> expected = {line(39, 158, 433, 158), line(433, 158, 433, 236),
                                          line(433, 236, 39, 236), line(39, 236, 39, 158)};
    EXPECT_EQ(linesOn(page(0)), expected);
}

TEST_F(DrawingTest, FontStyleCodesCountTheirLowByteOnly)
{
    struct Case {
        int code;
        bool bold, italic, underline, strikeOut;
    };
    // Codes 0 to 3 give bold, italic, underline and strike-out. 256 and 0x103 act as 0 and 3. Low
    // bytes outside that range, such as 7 and the 0xFF of −1, give plain text.
    const Case cases[] = {
        {0, true, false, false, false},  {1, false, true, false, false},
        {2, false, false, true, false},  {3, false, false, false, true},
        {7, false, false, false, false}, {256, true, false, false, false},
        {0x103, false, false, false, true}, {-1, false, false, false, false},
    };
    ASSERT_EQ(object_->startprint(), QString());
    for (const Case &c : cases) {
        ASSERT_EQ(object_->setfont(QStringLiteral("宋体"), 12, 0x0000FF, c.code), QString());
        ASSERT_EQ(object_->wr(0, 0, QStringLiteral("Total")), QString());
    }
    const std::vector<Drawn> drawn = textsOn(page(0));
    ASSERT_EQ(drawn.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QFont &font = drawn[i].font;
        EXPECT_EQ(font.bold(), cases[i].bold) << cases[i].code;
        EXPECT_EQ(font.italic(), cases[i].italic) << cases[i].code;
        EXPECT_EQ(font.underline(), cases[i].underline) << cases[i].code;
        EXPECT_EQ(font.strikeOut(), cases[i].strikeOut) << cases[i].code;
        EXPECT_EQ(font.pointSize(), 12);
        // The colour value's low byte is red, so 0x0000FF prints pure red.
        EXPECT_EQ(drawn[i].pen.color(), QColor(255, 0, 0));
    }
}

TEST_F(DrawingTest, TextStandsOnItsTopLeftCorner)
{
    // The font is set before the job starts and still applies inside it; here 0xFF0000 prints
    // blue.
    ASSERT_EQ(object_->setfont(QStringLiteral("宋体"), 10, 0xFF0000, 7), QString());
    ASSERT_EQ(object_->startprint(), QString());
    ASSERT_EQ(object_->wr(2540, 1270, QStringLiteral("Total 12.50")), QString());
    ASSERT_EQ(page(0).size(), 1u);
    const Drawn &text = page(0).front();
    EXPECT_EQ(text.text, QStringLiteral("Total 12.50"));
    EXPECT_EQ(text.pen.color(), QColor(0, 0, 255));
    const int ascent = QFontMetrics(text.font, target_->pages().front().get()).ascent();
    // The baseline lies one ascent below the given point, so the point is the text's top-left
    // corner.
    EXPECT_EQ(text.baseline, QPointF(1001, 1001 + ascent));
    EXPECT_FALSE(text.clip);
}

TEST_F(DrawingTest, BoxedTextFillsItsBoxAndStaysInside)
{
    ASSERT_EQ(object_->startprint(), QString());
    ASSERT_EQ(object_->ww(100, 200, 1100, 300, QStringLiteral("long text"), 5, 9), QString());
    const QRectF box(39, 158, 433 - 39, 236 - 158);
    const std::vector<Drawn> &drawn = page(0);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].kind, Drawn::Kind::Rect);
    EXPECT_EQ(drawn[0].rect, box);
    // The box is first filled white, and the text is then clipped to that same box.
    EXPECT_EQ(drawn[0].brush.color(), QColor(Qt::white));
    EXPECT_EQ(drawn[1].kind, Drawn::Kind::Text);
    EXPECT_EQ(drawn[1].baseline.x(), 39);
    ASSERT_TRUE(drawn[1].clip);
    EXPECT_EQ(*drawn[1].clip, box);

    // With the corners reversed, nothing is added to the page, yet the call still succeeds.
    ASSERT_EQ(object_->ww(1100, 300, 100, 200, QStringLiteral("upside down"), 0, 0), QString());
    EXPECT_EQ(page(0).size(), 2u);
}

TEST_F(DrawingTest, DrawingOutsideAJobGoesToNoPage)
{
    // Calls outside a job succeed with an empty text but reach no page, as the page counts below
    // show.
    ASSERT_EQ(object_->wr(0, 0, QStringLiteral("lost")), QString());
    ASSERT_EQ(object_->gr(0, 0, 100, 100, 2, 1, QStringLiteral("50,"), 1, 0), QString());
    ASSERT_EQ(object_->startprint(), QString());
    ASSERT_EQ(object_->lt(0, 0, 10, 10, 0, 1), QString());
    ASSERT_EQ(object_->newpage(), QString());
    ASSERT_EQ(object_->wr(0, 0, QStringLiteral("second")), QString());
    ASSERT_EQ(object_->endprint(), QString());
    ASSERT_EQ(object_->lt(0, 0, 10, 10, 0, 1), QString());

    ASSERT_EQ(target_->pages().size(), 2u);
    ASSERT_EQ(page(0).size(), 1u);
    EXPECT_EQ(page(0).front().kind, Drawn::Kind::Line);
    ASSERT_EQ(page(1).size(), 1u);
    EXPECT_EQ(page(1).front().text, QStringLiteral("second"));
    EXPECT_EQ(target_->jobsEnded(), 1);
}

TEST_F(DrawingTest, FontAndPenAreSharedByAllObjects)
{
    const auto other = newObject();
    ASSERT_EQ(object_->setfont(QStringLiteral("黑体"), 14, 0, 0), QString());
    // A zero-length line before the job still sets the shared pen: dashed, width 5.
    ASSERT_EQ(object_->lt(0, 0, 0, 0, 1, 5), QString());
    ASSERT_EQ(object_->startprint(), QString());
    ASSERT_EQ(other->wr(0, 0, QStringLiteral("x")), QString());
    // The width −1 keeps the 5 set through the first object, and style 1 makes the outline dashed;
    // this object's text also takes that object's bold font.
    ASSERT_EQ(other->ta(0, 0, 10, 10, -1, 1), QString());
    const std::vector<Drawn> &drawn = page(0);
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[0].font.family(), QStringLiteral("黑体"));
    EXPECT_TRUE(drawn[0].font.bold());
    EXPECT_EQ(drawn[0].font.pointSize(), 14);
    EXPECT_EQ(drawn[1].pen.width(), 5);
    EXPECT_EQ(drawn[1].pen.style(), Qt::DashLine);
}

}  // namespace
}  // namespace ticketprint::testing
