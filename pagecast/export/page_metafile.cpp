/*
 * Turns one laid-out page into metafile bytes: pageMetafile sizes an EmfWriter from the page, sets
 * a transparent text background and top-left alignment, then passes each item in order to the
 * matching draw overload. Layout coordinates arrive as doubles and go through px, which clamps and
 * rounds them to whole pixels. Each drawing creates its pen and brush through PenAndBrush, whose
 * destructor selects stock objects before it deletes its own, so no deleted handle stays selected.
 */
#include "pagecast/export/page_metafile.h"

#include "pagecast/export/emf_writer.h"
#include "pagecast/model/text_metrics.h"

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace pagecast {

namespace {

// 96 pixels per inch over 25.4 mm per inch, about 3.78 pixels per millimetre.
constexpr double kPixelsPerMm = 96.0 / 25.4;
// The 1/0.95 enlargement: a 210 mm side gives 210 × 3.7795 × 1.0526 ≈ 835.5, rounded to 835
// pixels.
constexpr double kMetafileScale = 1.0526315789;
// Inner margins of a text box, the same the engine breaks lines for.
constexpr std::uint32_t kAlignTopLeft = 0;

// Layout numbers are clamped, but a stretched memo grows with its text and a band with its
// memos, past anything a page shows. Coordinates stop this far out, where adding a size to
// one still fits the picture's 32-bit integers, also as hundredths of a millimetre.
constexpr double kFarthestPixel = 1 << 24;

int px(double v)
{
    // Clamping to ±2^24 before rounding keeps the result within int; 2^24 pixels are about 4.4e8
    // hundredths of a millimetre, below 2^31.
    return int(std::lround(std::clamp(v, -kFarthestPixel, kFarthestPixel)));
}

QRect toBox(const QRectF &r)
{
    // Edges are rounded one by one rather than the size, so boxes that share an edge in layout
    // share it in pixels: left 10.4 and right 20.6 give x 10 and width 11.
    const int left = px(r.left());
    const int top = px(r.top());
    return QRect(left, top, px(r.right()) - left, px(r.bottom()) - top);
}

QPoint toPoint(const QPointF &p)
{
    return QPoint(px(p.x()), px(p.y()));
}

int penWidthOf(double width)
{
    // A positive width under half a pixel still draws 1 pixel wide.
    return std::max(1, px(width));
}

// Creates and selects a pen and a brush for one drawing, and puts the stock ones back after.
class PenAndBrush {
public:
    PenAndBrush(EmfWriter &writer, std::optional<Bgr> penColor, double penWidth, std::optional<Bgr> fill)
        : writer_(writer)
    {
        // No pen colour, or a width of 0 or less, selects the stock null pen; no fill selects the
        // stock null brush.
        pen_ = penColor && penWidth > 0 ? writer.createPen(EmfWriter::kPenSolid, penWidthOf(penWidth), *penColor)
                                        : EmfWriter::kNullPen;
        brush_ = fill ? writer.createBrush(*fill) : EmfWriter::kNullBrush;
        writer.selectObject(pen_);
        writer.selectObject(brush_);
    }
    ~PenAndBrush()
    {
        // Selecting the stock pen and brush first means the created objects are no longer selected
        // when their delete records play.
        writer_.selectObject(EmfWriter::kBlackPen);
        writer_.selectObject(EmfWriter::kWhiteBrush);
        for (const EmfWriter::Handle h : {pen_, brush_})
            if (h != EmfWriter::kNullPen && h != EmfWriter::kNullBrush)
                writer_.deleteObject(h);
    }
    PenAndBrush(const PenAndBrush &) = delete;
    PenAndBrush &operator=(const PenAndBrush &) = delete;

private:
    EmfWriter &writer_;
    EmfWriter::Handle pen_;
    EmfWriter::Handle brush_;
};

void drawLine(EmfWriter &writer, QPoint from, QPoint to, Bgr color, double width)
{
    const PenAndBrush tools(writer, color, width, std::nullopt);
    writer.moveTo(from);
    writer.lineTo(to);
}

void drawFrame(EmfWriter &writer, const QRect &box, const FrameSpec &frame)
{
    // Right and bottom are one past the box's last pixel, as Record::box writes them.
    const int right = box.x() + box.width();
    const int bottom = box.y() + box.height();
    // A line stops one pixel short of its end; reaching one further closes the corners.
    const std::array<std::pair<FrameSpec::Side, std::pair<QPoint, QPoint>>, 4> sides = {{
        {FrameSpec::Left, {box.topLeft(), QPoint(box.x(), bottom + 1)}},
        {FrameSpec::Right, {QPoint(right, box.y()), QPoint(right, bottom + 1)}},
        {FrameSpec::Top, {box.topLeft(), QPoint(right + 1, box.y())}},
        {FrameSpec::Bottom, {QPoint(box.x(), bottom), QPoint(right + 1, bottom)}},
    }};
    // For a box at (10,10) sized 20×5, the left side runs from (10,10) to (10,16) and the bottom
    // from (10,15) to (31,15).
    for (const auto &[side, ends] : sides)
        if (frame.sides & side)
            drawLine(writer, ends.first, ends.second, frame.color, frame.width);
}

void fillBox(EmfWriter &writer, const QRect &box, Bgr color)
{
    const PenAndBrush tools(writer, std::nullopt, 0, color);
    // Without a pen the rectangle stops one pixel short on the right and bottom.
    writer.rectangle(box.adjusted(0, 0, 1, 1));
}

// Advances of one line; a justified line that is not the paragraph's last spreads the
// spare width over its blanks.
std::vector<double> lineAdvances(const QString &line, double emHeight, double spare, bool spread)
{
    std::vector<double> advances = textAdvances(line, emHeight);
    if (spread && spare > 0) {
        // Spare width is shared equally between blanks: 6 spare pixels over 3 blanks add 2 to
        // each, and a line without blanks keeps its natural advances.
        const auto blanks = std::count(line.begin(), line.end(), QChar(' '));
        for (qsizetype i = 0; blanks > 0 && i < line.size(); ++i)
            if (line[i] == ' ')
                advances[size_t(i)] += spare / double(blanks);
    }
    return advances;
}

// Whole-pixel advances whose running sum stays on the exact positions.
std::vector<qint32> wholeAdvances(const std::vector<double> &advances, double startX)
{
    std::vector<qint32> out;
    out.reserve(advances.size());
    double x = startX;
    for (const double a : advances) {
        // Each advance is a difference of rounded running positions, so rounding never
        // accumulates: from x 10.4 with advances 3.3 and 3.3 come 14-10 = 4 and 17-14 = 3.
        out.push_back(qint32(std::lround(x + a) - std::lround(x)));
        x += a;
    }
    return out;
}

void drawTextLines(EmfWriter &writer, const TextItem &text, const QRect &box)
{
    const FontSpec &font = text.font;
    const double em = font.heightPx;
    const double step = lineStep(em, text.lineSpacingPx);
    // The block holds one step per line minus the spacing after the last line.
    const double blockHeight = double(text.lines.size()) * step - text.lineSpacingPx;
    const QRectF inner = text.rect.adjusted(text.gapXPx, text.gapYPx, -text.gapXPx, -text.gapYPx);
    double y = inner.top();
    if (text.vAlign == VAlign::Bottom)
        y = inner.bottom() - blockHeight;
    else if (text.vAlign == VAlign::Center)
        y = text.rect.top() + (text.rect.height() - blockHeight) / 2;

    // Saving first lets restoreDc remove the clip to this item's box, so glyphs outside it are cut
    // and later items draw unclipped.
    writer.saveDc();
    writer.intersectClipRect(box);
    const EmfWriter::Handle handle = writer.createFont({font.name, -font.heightPx, font.bold ? 700 : 400,
                                                        font.italic, font.underline, font.strikeOut,
                                                        font.charset});
    writer.selectObject(handle);
    writer.setTextColor(font.color);
    for (qsizetype i = 0; i < text.lines.size(); ++i, y += step) {
        const QString &line = text.lines[i];
        const double natural = textWidth(line, em);
        // Only justified lines before the item's last line spread; the last one keeps its natural
        // spacing.
        const bool spread = text.hAlign == HAlign::Justify && i + 1 < text.lines.size();
        const std::vector<double> advances = lineAdvances(line, em, inner.width() - natural, spread);
        const double width = std::accumulate(advances.begin(), advances.end(), 0.0);
        double x = inner.left();
        if (text.hAlign == HAlign::Right)
            x = inner.right() - width;
        else if (text.hAlign == HAlign::Center)
            x = text.rect.left() + (text.rect.width() - width) / 2;
        const QPoint origin(px(x), px(y));
        // The extent given for the bounds is the line's rounded width by the font height, each at
        // least 1 pixel.
        writer.textOut(origin, line, wholeAdvances(advances, x),
                       QRect(origin, QSize(std::max(1, px(width)), std::max(1, font.heightPx))));
    }
    writer.restoreDc();
    // The font is deleted only after restoreDc has closed the clipped block.
    writer.deleteObject(handle);
}

void draw(EmfWriter &writer, const TextItem &text)
{
    const QRect box = toBox(text.rect);
    if (text.fill)
        fillBox(writer, box, *text.fill);
    if (!text.lines.isEmpty())
        drawTextLines(writer, text, box);
    drawFrame(writer, box, text.frame);
}

void draw(EmfWriter &writer, const LineItem &line)
{
    drawLine(writer, toPoint(line.from), toPoint(line.to), line.color, line.width);
}

void draw(EmfWriter &writer, const ShapeItem &shape)
{
    const PenAndBrush tools(writer, shape.penColor, shape.penWidth, shape.fill);
    const QRect box = toBox(shape.rect);
    const int right = box.x() + box.width();
    const int bottom = box.y() + box.height();
    const int midX = box.x() + box.width() / 2;
    const int midY = box.y() + box.height() / 2;
    switch (shape.kind) {
    case ShapeItem::Kind::Rectangle:
        writer.rectangle(box);
        break;
    case ShapeItem::Kind::RoundRectangle: {
        // Corners are a quarter of the shorter side: an 80×40 box gets 10×10 corners.
        const int corner = std::min(box.width(), box.height()) / 4;
        writer.roundRect(box, QSize(corner, corner));
        break;
    }
    case ShapeItem::Kind::Ellipse:
        writer.ellipse(box);
        break;
    case ShapeItem::Kind::Triangle: {
        // The apex sits at the top middle and the base along the bottom edge, using the same
        // one-past right and bottom as the box.
        const std::array<QPoint, 3> corners = {QPoint(midX, box.y()), QPoint(right, bottom), QPoint(box.x(), bottom)};
        writer.polygon(corners);
        break;
    }
    case ShapeItem::Kind::Diamond: {
        const std::array<QPoint, 4> corners = {QPoint(midX, box.y()), QPoint(right, midY), QPoint(midX, bottom),
                                               QPoint(box.x(), midY)};
        writer.polygon(corners);
        break;
    }
    }
}

void draw(EmfWriter &writer, const PictureItem &picture)
{
    const QRect box = toBox(picture.rect);
    writer.stretchImage(box, picture.image);
    drawFrame(writer, box, picture.frame);
}

}  // namespace

QSize metafileSizeFor(const PreparedPage &page)
{
    // Each side is converted from millimetres and rounded on its own.
    return QSize(px(page.widthMm * kPixelsPerMm * kMetafileScale), px(page.heightMm * kPixelsPerMm * kMetafileScale));
}

QByteArray pageMetafile(const PreparedPage &page)
{
    EmfWriter writer(metafileSizeFor(page));
    // A transparent background mode keeps text from painting a box behind its glyphs.
    writer.setBkMode(EmfWriter::kTransparent);
    writer.setTextAlign(kAlignTopLeft);
    // std::visit picks the draw overload for the item's alternative, so items draw in page order,
    // later ones over earlier ones.
    for (const PageItem &item : page.items)
        std::visit([&writer](const auto &drawable) { draw(writer, drawable); }, item);
    return writer.finish();
}

}  // namespace pagecast
