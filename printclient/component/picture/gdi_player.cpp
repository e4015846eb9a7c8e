/*
 * Plays gdi Commands onto a QPainter while keeping a device state of its own beside it. The
 * constructor saves the painter, maps the header's frame onto the target rectangle on top of the
 * painter's existing transform, and sizes the object table from the header's slot count;
 * operator() then dispatches each command to an apply overload. Created pens, brushes and fonts
 * sit in the slot table until selected into state_. SaveDc and RestoreDc move state_ and the
 * painter's own save stack together, and the destructor unwinds both.
 */
#include "printclient/component/picture/gdi_player.h"

#include "common/text/gbk.h"
#include "printclient/common/color_ref.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace ticketprint::gdi {

namespace {

// Style numbers as the decoded records carry them: the null pen, and the null and hatched brushes.
constexpr std::uint32_t kPenNull = 5;
constexpr std::uint32_t kBrushNull = 1;
constexpr std::uint32_t kBrushHatched = 2;
// Alignment bits: bit 0 draws from and advances the current position; the horizontal field is
// masked with 6, the vertical with 24.
constexpr std::uint32_t kAlignUpdateCp = 1;
constexpr std::uint32_t kAlignHorizontal = 6;
constexpr std::uint32_t kAlignRight = 2;
constexpr std::uint32_t kAlignCenter = 6;
constexpr std::uint32_t kAlignVertical = 24;
constexpr std::uint32_t kAlignBottom = 8;
constexpr std::uint32_t kAlignBaseline = 24;
// Byte text under a font of this charset is decoded as GBK; under any other, as Latin-1.
constexpr std::uint8_t kGb2312Charset = 134;
constexpr int kSystemFontPixels = 16;
// Beyond these a picture draws nothing a page could show; they keep the painter's work bounded.
constexpr double kWidestPen = 4096;
constexpr int kLargestFontPixels = 4096;
constexpr qsizetype kDeepestSave = 256;
// The font engine fails on some glyph bitmaps stretched far wider than tall (or the reverse):
// such text is filled as outlines. Pages map with even scales and keep real text.
constexpr double kMostGlyphStretch = 4;
// No page is this many device pixels from its origin; glyphs placed beyond it are not drawn,
// which keeps their positions inside what the font engine can hold.
constexpr double kFarthestGlyph = 1 << 20;

QPen penFor(const Pen &p)
{
    const std::uint32_t style = p.style & 0x0F;
    if (style == kPenNull)
        return QPen(Qt::NoPen);
    // Negative widths become 0, the one-pixel pen; widths beyond kWidestPen are cut down to it.
    const double width = std::clamp(p.width, 0.0, kWidestPen);
    QPen pen(printclient::colorFromRef(p.color), width);
    // Only thin pens are drawn broken; wide ones come out solid with round ends.
    static constexpr Qt::PenStyle kThinStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                   Qt::DashDotDotLine};
    // Style 5 returned above, so styles 0 to 4 map to the table; styles 6 and up, and any pen
    // wider than 1, draw solid.
    pen.setStyle(width <= 1 && style < std::size(kThinStyles) ? kThinStyles[style] : Qt::SolidLine);
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    return pen;
}

QBrush brushFor(const Brush &b)
{
    if (b.style == kBrushNull)
        return Qt::NoBrush;
    static constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern,  Qt::VerPattern,   Qt::FDiagPattern,
                                                  Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
    // Hatch indices past the six patterns, and every other style, give a solid brush of the
    // colour.
    if (b.style == kBrushHatched && b.hatch < std::size(kHatches))
        return QBrush(printclient::colorFromRef(b.color), kHatches[b.hatch]);
    return QBrush(printclient::colorFromRef(b.color));
}

QFont systemFont()
{
    QFont font;
    font.setPixelSize(kSystemFontPixels);
    return font;
}

// A positive height is the whole cell; the character height is the share the font's em takes.
double characterHeight(QFont font, double cellHeight)
{
    constexpr int kProbePixels = 100;
    font.setPixelSize(kProbePixels);
    const QFontMetricsF metrics(font);
    const double cell = metrics.ascent() + metrics.descent();
    // Example: if ascent plus descent at 100 px is 125, a cell height of 25 gives 25 × 100 / 125 =
    // 20 px. A font with no metrics takes the cell height as it is.
    return cell > 0 ? cellHeight * kProbePixels / cell : cellHeight;
}

QFont fontFor(const Font &f)
{
    QFont font;
    if (!f.face.isEmpty())
        font.setFamily(f.face);
    // Weight 0 or below means 400; anything above 1000 is capped.
    font.setWeight(QFont::Weight(f.weight <= 0 ? 400 : std::min(f.weight, 1000)));
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeOut);
    double pixels = kSystemFontPixels;
    if (f.height < 0)
        pixels = -f.height;
    else if (f.height > 0)
        pixels = characterHeight(font, std::min(f.height, double(kLargestFontPixels)));
    // A height of −0.3 rounds to 0 and is raised to 1, so the pixel size always lies between 1 and
    // kLargestFontPixels.
    font.setPixelSize(std::clamp(int(std::lround(std::min(pixels, double(kLargestFontPixels)))), 1,
                                 kLargestFontPixels));
    return font;
}

// Text in the font's character set, with one advance per byte turned into one per UTF-16 unit.
void decodeAnsi(const Text &t, std::uint8_t charset, QString &text, std::vector<double> &advances)
{
    if (charset != kGb2312Charset) {
        text = QString::fromLatin1(t.ansi);
        advances = t.advances;
        return;
    }
    text = gbk::decode(t.ansi);
    advances.clear();
    if (t.advances.empty())
        return;
    std::size_t byte = 0;
    // Each character sums the advances of the GBK bytes it encodes to, so a two-byte character
    // with 6 and 6 gets 12; a surrogate pair puts its sum on the first unit and 0 on the second.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const auto bytes = std::size_t(gbk::characterBytes(QStringView(text).sliced(i, pair ? 2 : 1)));
        if (byte + bytes > t.advances.size())
            break;
        advances.push_back(std::accumulate(t.advances.begin() + qsizetype(byte),
                                           t.advances.begin() + qsizetype(byte + bytes), 0.0));
        if (pair) {
            advances.push_back(0);
            ++i;
        }
        byte += bytes;
    }
    // Advances that do not account for every byte are all dropped, and the text falls back to the
    // font's own spacing.
    if (byte != t.advances.size())
        advances.clear();
}

// A box of the records covers its pixels up to one short of right and bottom.
QRectF pixelArea(const QRectF &box)
{
    // A box from 10,10 to 20,20 covers pixels 10 to 19, so it becomes the rectangle 10,10 to
    // 19,19; normalized puts reversed corners in order.
    return QRectF(box.topLeft(), box.bottomRight() - QPointF(1, 1)).normalized();
}

}  // namespace

GdiPlayer::GdiPlayer(QPainter &painter, const MetafileHeader &header, const QRect &target)
    : painter_(painter), target_(target), deviceTransform_(painter.worldTransform()),
      objects_(header.objectSlots)
{
    painter_.save();
    state_.pen = QPen(Qt::black, 0);
    state_.brush = QBrush(Qt::white);
    state_.font = {systemFont(), 0};
    state_.textColor = Qt::black;
    state_.bkColor = Qt::white;
    state_.window = header.frame;
    mapWindow();
}

GdiPlayer::~GdiPlayer()
{
    // Undoes every outstanding SaveDc first, so the outer restore matches the save made in the
    // constructor.
    restoreTo(0);
    painter_.restore();
}

void GdiPlayer::operator()(const Command &command)
{
    std::visit([this](const auto &c) { apply(c); }, command);
}

void GdiPlayer::mapWindow()
{
    const QRectF &w = state_.window;
    // A window at 0,0 of 1000 × 500 on a target at 100,50 of 200 × 100 maps the point 500,250
    // through 500,250, then 100,50, to 200,100.
    const QTransform toTarget = QTransform::fromTranslate(-w.x(), -w.y()) *
                                QTransform::fromScale(target_.width() / w.width(), target_.height() / w.height()) *
                                QTransform::fromTranslate(target_.x(), target_.y());
    painter_.setWorldTransform(toTarget * deviceTransform_);
}

// Called before each line and shape so the painter carries what state_ holds at that moment; text
// sets its own tools.
void GdiPlayer::useShapeTools()
{
    painter_.setPen(state_.pen);
    painter_.setBrush(state_.brush);
    painter_.setBackgroundMode(state_.opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(state_.bkColor);
}

void GdiPlayer::apply(const CreateObject &c)
{
    // A slot beyond the header's count is ignored, so such a record creates nothing.
    if (c.slot >= objects_.size())
        return;
    Object &slot = objects_[c.slot];
    std::visit(
        [&slot](const auto &o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, Pen>)
                slot = penFor(o);
            else if constexpr (std::is_same_v<T, Brush>)
                slot = brushFor(o);
            else if constexpr (std::is_same_v<T, Font>)
                slot = FontObject{fontFor(o), o.charset};
            else
                slot = std::monostate{};
        },
        c.object);
}

void GdiPlayer::apply(const SelectObject &c)
{
    // The index sits in the low bits; indices not listed change nothing.
    if (c.handle & kStockObject) {
        switch (c.handle & ~kStockObject) {
        case 0: state_.brush = QBrush(Qt::white); break;
        case 1: state_.brush = QBrush(QColor(0xC0, 0xC0, 0xC0)); break;
        case 2: state_.brush = QBrush(QColor(0x80, 0x80, 0x80)); break;
        case 3: state_.brush = QBrush(QColor(0x40, 0x40, 0x40)); break;
        case 4: state_.brush = QBrush(Qt::black); break;
        case 5: state_.brush = Qt::NoBrush; break;
        case 6: state_.pen = QPen(Qt::white, 0); break;
        case 7: state_.pen = QPen(Qt::black, 0); break;
        case 8: state_.pen = QPen(Qt::NoPen); break;
        case 10: case 11: case 12: case 13: case 14: case 16: case 17:
            state_.font = {systemFont(), 0};
            break;
        default: break;
        }
        return;
    }
    // An empty or deleted slot holds monostate, which no branch takes, so selecting it leaves
    // state_ as it was.
    if (c.handle >= objects_.size())
        return;
    std::visit(
        [this](const auto &o) {
            using T = std::decay_t<decltype(o)>;
            if constexpr (std::is_same_v<T, QPen>)
                state_.pen = o;
            else if constexpr (std::is_same_v<T, QBrush>)
                state_.brush = o;
            else if constexpr (std::is_same_v<T, FontObject>)
                state_.font = o;
        },
        objects_[c.handle]);
}

void GdiPlayer::apply(const DeleteObject &c)
{
    // Only the slot is cleared: a pen or brush already selected was copied into state_ and stays
    // in use.
    if (c.slot < objects_.size())
        objects_[c.slot] = std::monostate{};
}

void GdiPlayer::apply(const SetBkMode &c)
{
    state_.opaque = c.opaque;
}

void GdiPlayer::apply(const SetBkColor &c)
{
    state_.bkColor = printclient::colorFromRef(c.color);
}

void GdiPlayer::apply(const SetTextColor &c)
{
    state_.textColor = printclient::colorFromRef(c.color);
}

void GdiPlayer::apply(const SetTextAlign &c)
{
    state_.align = c.align;
}

void GdiPlayer::apply(const SetWindow &c)
{
    if (c.origin)
        state_.window.moveTopLeft(*c.origin);
    // An empty extent is refused on playback; the mapping stays as it was.
    if (c.extent && c.extent->width() != 0 && c.extent->height() != 0)
        state_.window.setSize(*c.extent);
    // Recomputed after every SetWindow, even when both parts were refused.
    mapWindow();
}

void GdiPlayer::apply(const MoveTo &c)
{
    state_.position = c.point;
}

void GdiPlayer::apply(const LineTo &c)
{
    useShapeTools();
    // Moving the current position to the end lets consecutive LineTo records join into one path.
    painter_.drawLine(QLineF(state_.position, c.point));
    state_.position = c.point;
}

void GdiPlayer::apply(const Shape &c)
{
    useShapeTools();
    const QRectF area = pixelArea(c.box);
    switch (c.kind) {
    case Shape::Kind::Rectangle:
        painter_.drawRect(area);
        break;
    case Shape::Kind::Ellipse:
        painter_.drawEllipse(area);
        break;
    case Shape::Kind::RoundRect:
        // The record gives the corner ellipse's full size, so a 20 × 10 corner becomes radii 10
        // and 5.
        painter_.drawRoundedRect(area, std::abs(c.corner.width()) / 2, std::abs(c.corner.height()) / 2);
        break;
    }
}

void GdiPlayer::apply(const Poly &c)
{
    if (c.points.empty())
        return;
    useShapeTools();
    const auto count = int(c.points.size());
    if (c.closed)
        painter_.drawPolygon(c.points.data(), count, Qt::OddEvenFill);
    else
        painter_.drawPolyline(c.points.data(), count);
}

void GdiPlayer::apply(const Text &c)
{
    QString text = c.text;
    std::vector<double> advances = c.advances;
    if (!c.ansi.isEmpty())
        decodeAnsi(c, state_.font.charset, text, advances);
    // Advances that do not match the text one per UTF-16 unit are dropped, leaving the font's
    // spacing.
    if (advances.size() != std::size_t(text.size()))
        advances.clear();

    const QFont &font = state_.font.font;
    const QFontMetricsF metrics(font, painter_.device());
    const double width = advances.empty() ? metrics.horizontalAdvance(text)
                                          : std::accumulate(advances.begin(), advances.end(), 0.0);
    // With the update bit set the reference point is ignored; the text starts at the current
    // position and moves it by its width, so the next run follows on.
    const bool fromPosition = state_.align & kAlignUpdateCp;
    QPointF origin = fromPosition ? state_.position : c.reference;
    if (fromPosition)
        state_.position.rx() += width;
    // Example: a run 120 wide moves its origin 60 left when centred and 120 left when
    // right-aligned.
    if ((state_.align & kAlignHorizontal) == kAlignCenter)
        origin.rx() -= width / 2;
    else if ((state_.align & kAlignHorizontal) == kAlignRight)
        origin.rx() -= width;
    // Text is drawn from its baseline, so bottom alignment lifts it by the descent and top
    // alignment, neither bottom nor baseline, lowers it by the ascent.
    if ((state_.align & kAlignVertical) == kAlignBottom)
        origin.ry() -= metrics.descent();
    else if ((state_.align & kAlignVertical) != kAlignBaseline)
        origin.ry() += metrics.ascent();

    // The box is filled before the clip is set, so the clip does not cut it.
    if (c.options & Text::kOpaque)
        painter_.fillRect(c.box.normalized(), state_.bkColor);
    const bool clipped = c.options & Text::kClipped;
    // The clip is wrapped in save and restore so it ends with this text, unlike IntersectClip,
    // whose clip lasts.
    if (clipped) {
        painter_.save();
        painter_.setClipRect(c.box.normalized(), Qt::IntersectClip);
    }
    painter_.setFont(font);
    painter_.setPen(state_.textColor);
    painter_.setBackgroundMode(state_.opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    painter_.setBackground(state_.bkColor);
    const QTransform toDevice = painter_.combinedTransform();
    // Example: a transform scaling x by 2 and y by 0.4 with a 10-pixel font gives 20 across
    // against 4 down; 20 exceeds 4 × 4, so the text is filled as outlines.
    const double across = std::hypot(toDevice.m11(), toDevice.m12()) * font.pixelSize();
    const double down = std::hypot(toDevice.m21(), toDevice.m22()) * font.pixelSize();
    const bool outlined = std::max(across, down) > kMostGlyphStretch * std::min(across, down);
    const auto drawRun = [&](QPointF at, const QString &run) {
        const QPointF onDevice = toDevice.map(at);
        // Written as a negated test so a NaN coordinate, which compares false, is skipped too.
        if (!(std::abs(onDevice.x()) < kFarthestGlyph && std::abs(onDevice.y()) < kFarthestGlyph))
            return;
        if (!outlined) {
            painter_.drawText(at, run);
            return;
        }
        QPainterPath outline;
        outline.addText(at, font, run);
        painter_.fillPath(outline, state_.textColor);
    };
    if (advances.empty()) {
        drawRun(origin, text);
    } else {
        // Each character goes where its advance puts it, as the page was laid out.
        double x = origin.x();
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype units =
                text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
            // In transparent mode a space draws nothing and is skipped; in opaque mode it still
            // paints its background.
            if (text[i] != u' ' || state_.opaque)
                drawRun(QPointF(x, origin.y()), text.sliced(i, units));
            for (qsizetype k = 0; k < units; ++k)
                x += advances[std::size_t(i + k)];
            i += units;
        }
    }
    if (clipped)
        painter_.restore();
}

void GdiPlayer::apply(const Bitmap &c)
{
    // 24-bit rows hold blue, green, red, the order Format_BGR888 reads; 32-bit pixels are copied
    // whole into RGB32 lines.
    QImage image(c.width, c.height, c.bitCount == 24 ? QImage::Format_BGR888 : QImage::Format_RGB32);
    if (image.isNull())
        return;
    const auto rowBytes = std::size_t(c.width) * std::size_t(c.bitCount / 8);
    for (int y = 0; y < c.height; ++y) {
        // Bottom-up bitmaps store the last image row first, so stored row y lands on line height −
        // 1 − y.
        uchar *line = image.scanLine(c.bottomUp ? c.height - 1 - y : y);
        // Only the pixel bytes are copied; the padding at the end of each stride is left behind.
        std::memcpy(line, c.bits.data() + qsizetype(y) * c.stride, rowBytes);
        if (c.bitCount == 32) {
            // The fourth byte of a row's pixels is unused; paper has no transparency.
            for (int x = 0; x < c.width; ++x)
                line[4 * x + 3] = 0xFF;
        }
    }
    painter_.drawImage(c.target, image, c.source);
}

void GdiPlayer::apply(const IntersectClip &c)
{
    // The clip goes straight onto the painter, so it lasts until a RestoreDc undoes the painter
    // save made before it.
    painter_.setClipRect(c.box.normalized(), Qt::IntersectClip);
}

void GdiPlayer::apply(const SaveDc &)
{
    // Deeper saves than any page needs are counted, not kept: a picture cannot grow the
    // painter's state stack without bound.
    if (saved_.size() >= std::size_t(kDeepestSave)) {
        // An unkept save still counts toward the depth, so restore numbers stay as the picture
        // counts them.
        ++unkeptSaves_;
        return;
    }
    saved_.push_back(state_);
    painter_.save();
}

void GdiPlayer::apply(const RestoreDc &c)
{
    const qsizetype depth = qsizetype(saved_.size()) + unkeptSaves_;
    // Negative counts back from the top: depth 3 with −1 wants depth 2; a positive n wants n − 1,
    // so RestoreDc 1 returns to depth 0, where the first save was made.
    const qsizetype wanted = c.which < 0 ? depth + c.which : qsizetype(c.which) - 1;
    // Naming a state that was never saved fails on playback and changes nothing.
    if (c.which == 0 || wanted < 0 || wanted >= depth)
        return;
    restoreTo(wanted);
}

void GdiPlayer::restoreTo(qsizetype depth)
{
    while (qsizetype(saved_.size()) + unkeptSaves_ > depth) {
        // Unkept saves lie above the kept ones, so they are dropped first, without touching the
        // painter.
        if (unkeptSaves_ > 0) {
            --unkeptSaves_;
            continue;
        }
        state_ = saved_.back();
        saved_.pop_back();
        // Each kept state was paired with a painter save, so the two stacks shrink together.
        painter_.restore();
    }
}

}  // namespace ticketprint::gdi
