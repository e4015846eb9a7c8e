/*
 * Parses an enhanced metafile's bytes into gdi Commands. decodeEmf checks the header, derives the
 * logical frame and the object-slot count, then walks the records by their size fields, giving
 * each its own ByteReader so any field read past the record's end marks it as overran. decode maps
 * record types to commands; the helpers for polygons, text and bitmaps also set `malformed` when
 * counts or offsets point outside the record. Records that decode to nothing are skipped, and the
 * walk ends in success only at the EOF record.
 */
#include "printclient/component/picture/emf_decoder.h"

#include "common/pagefile/emf_records.h"
#include "printclient/component/picture/byte_reader.h"
#include "printclient/component/picture/decode_error.h"

#include <cstdlib>

namespace ticketprint::gdi {

namespace {

using namespace pagefile::emf;

// The last header field read, the device size in millimetres, ends at byte 88, so a shorter header
// cannot hold what logicalFrame and the slot count need.
constexpr std::uint32_t kSmallestHeader = 88;
constexpr std::uint32_t kBkOpaque = 2;
constexpr std::uint32_t kTextPdy = 0x2000;  // advances come as x, y pairs
// The face name holds 32 UTF-16 units; a name that fills all of them has no terminator, so the
// loop also stops at 32.
constexpr int kFaceNameUnits = 32;
// Wider or taller bitmaps are not page material; such a record is passed over.
constexpr qint64 kLargestBitmapSide = 1 << 15;

QPointF pointAt(const ByteReader &r, qint64 at)
{
    return QPointF(r.i32(at), r.i32(at + 4));
}

QRectF boxAt(const ByteReader &r, qint64 at)
{
    return QRectF(QPointF(r.i32(at), r.i32(at + 4)), QPointF(r.i32(at + 8), r.i32(at + 12)));
}

Command pen(const ByteReader &r)
{
    // Offset 8 holds the slot in each object-creating record; the width is read at 16 and the four
    // bytes after it are skipped.
    return CreateObject{r.u32(8), Pen{r.u32(12), double(r.i32(16)), r.u32(24)}};
}

// A pen of the extended kind; its brush and style entries beyond colour and width do not matter here.
Command extendedPen(const ByteReader &r)
{
    return CreateObject{r.u32(8), Pen{r.u32(28), double(r.u32(32)), r.u32(40)}};
}

Command brush(const ByteReader &r)
{
    return CreateObject{r.u32(8), Brush{r.u32(12), r.u32(16), r.u32(20)}};
}

Command font(const ByteReader &r)
{
    Font f;
    // Only these font fields reach the player; the ones between height and weight are not read.
    f.height = r.i32(12);
    f.weight = r.i32(28);
    f.italic = r.u8(32) != 0;
    f.underline = r.u8(33) != 0;
    f.strikeOut = r.u8(34) != 0;
    f.charset = r.u8(35);
    for (int i = 0; i < kFaceNameUnits; ++i) {
        const char16_t unit = r.u16(40 + 2 * i);
        if (unit == 0)
            break;
        f.face.append(QChar(unit));
    }
    return CreateObject{r.u32(8), f};
}

// Polygons and polylines, with 16- or 32-bit points after the bounds and the count.
std::optional<Command> poly(const ByteReader &r, bool closed, bool wide, bool &malformed)
{
    // count is below 2^32, so count × pointSize fits in qint64 and holds can refuse it before any
    // memory is reserved.
    const qint64 count = r.u32(24);
    const qint64 pointSize = wide ? 8 : 4;
    if (!r.holds(28, count * pointSize)) {
        malformed = true;
        return std::nullopt;
    }
    Poly p;
    p.closed = closed;
    p.points.reserve(std::size_t(count));
    for (qint64 i = 0, at = 28; i < count; ++i, at += pointSize)
        p.points.push_back(wide ? pointAt(r, at) : QPointF(r.i16(at), r.i16(at + 2)));
    return p;
}

std::optional<Command> text(const ByteReader &r, bool &malformed)
{
    const qint64 count = r.u32(44);
    const qint64 stringAt = r.u32(48);
    const std::uint32_t options = r.u32(52);
    const qint64 advancesAt = r.u32(72);
    // With kTextPdy each advance is an x, y pair and only the x at i × 8 is read; an advances
    // offset of 0 means none, leaving the player to space by the font.
    const qint64 advanceSize = options & kTextPdy ? 8 : 4;
    if (!r.holds(stringAt, count * 2) || (advancesAt != 0 && !r.holds(advancesAt, count * advanceSize))) {
        malformed = true;
        return std::nullopt;
    }
    Text t;
    t.reference = pointAt(r, 36);
    t.options = options;
    t.box = boxAt(r, 56);
    // One character per UTF-16 unit, surrogate halves included, so the text lines up with one
    // advance per unit.
    t.text.resize(qsizetype(count));
    for (qint64 i = 0; i < count; ++i)
        t.text[qsizetype(i)] = QChar(r.u16(stringAt + 2 * i));
    if (advancesAt != 0) {
        t.advances.reserve(std::size_t(count));
        for (qint64 i = 0; i < count; ++i)
            t.advances.push_back(r.i32(advancesAt + i * advanceSize));
    }
    return t;
}

// Uncompressed 24- and 32-bit bitmaps, as the console writes them; other kinds are passed over.
std::optional<Command> bitmap(const ByteReader &r, bool &malformed)
{
    const qint64 infoAt = r.u32(48);
    const qint64 infoSize = r.u32(52);
    const qint64 bitsAt = r.u32(56);
    const qint64 bitsSize = r.u32(60);
    constexpr qint64 kInfoHeaderSize = 40;
    // The info block must hold at least the 40-byte base header whose fields are read below.
    if (infoSize < kInfoHeaderSize || !r.holds(infoAt, infoSize) || !r.holds(bitsAt, bitsSize)) {
        malformed = true;
        return std::nullopt;
    }
    const qint64 width = r.i32(infoAt + 4);
    const qint64 height = r.i32(infoAt + 8);
    const int bitCount = r.u16(infoAt + 14);
    const std::uint32_t compression = r.u32(infoAt + 16);
    constexpr std::uint32_t kUncompressed = 0;
    // Unsupported kinds answer nullopt without `malformed`, so the rest of the picture still
    // plays.
    if ((bitCount != 24 && bitCount != 32) || compression != kUncompressed || width <= 0 ||
        width > kLargestBitmapSide || height == 0 || std::abs(height) > kLargestBitmapSide)
        return std::nullopt;
    const qint64 rows = std::abs(height);
    // Rows are padded to whole 4-byte words: width 3 at 24 bits is 72 bits, (72 + 31) / 32 × 4 =
    // 12 bytes.
    const qint64 stride = (width * bitCount + 31) / 32 * 4;
    // With both sides capped at 2^15 this product stays far inside qint64.
    if (stride * rows > bitsSize) {
        malformed = true;
        return std::nullopt;
    }
    Bitmap b;
    // A view into the picture's own bytes: the data passed to decodeEmf must outlive the command.
    b.bits = r.bytes(bitsAt, stride * rows);
    b.width = int(width);
    b.height = int(rows);
    b.bitCount = bitCount;
    b.stride = qsizetype(stride);
    b.bottomUp = height > 0;
    b.target = QRectF(r.i32(24), r.i32(28), r.i32(72), r.i32(76));
    const double sourceX = r.i32(32);
    const double sourceY = r.i32(36);
    const double sourceWidth = r.i32(40);
    const double sourceHeight = r.i32(44);
    // A bottom-up bitmap counts its source rows from the bottom.
    b.source = QRectF(sourceX, b.bottomUp ? double(rows) - sourceY - sourceHeight : sourceY,
                      sourceWidth, sourceHeight);
    return b;
}

// The header's frame is in hundredths of a millimetre; the device size it gives relates those to
// logical units. Without a usable frame the bounds, which are in logical units already, stand in.
QRectF logicalFrame(const ByteReader &head)
{
    const QRectF frame = boxAt(head, 24);
    const double devicePixelsX = head.i32(72);
    const double devicePixelsY = head.i32(76);
    const double deviceMmX = head.i32(80);
    const double deviceMmY = head.i32(84);
    if (frame.width() > 0 && frame.height() > 0 && devicePixelsX > 0 && devicePixelsY > 0 &&
        deviceMmX > 0 && deviceMmY > 0) {
        // Logical units per hundredth of a millimetre: 1024 units over 320 mm give 1024 / 32000 =
        // 0.032, so a frame 10000 wide becomes 320 units.
        const double scaleX = devicePixelsX / (deviceMmX * 100);
        const double scaleY = devicePixelsY / (deviceMmY * 100);
        return QRectF(frame.left() * scaleX, frame.top() * scaleY, frame.width() * scaleX,
                      frame.height() * scaleY);
    }
    const QRectF bounds = boxAt(head, 8);
    // The bounds include their right and bottom edge, so one is added: 0 to 99 spans 100 units.
    return bounds.adjusted(0, 0, 1, 1);
}

std::optional<Command> decode(std::uint32_t type, const ByteReader &r, bool &malformed)
{
    switch (type) {
    case EmrSetBkMode:
        return SetBkMode{r.u32(8) == kBkOpaque};
    case EmrSetBkColor:
        return SetBkColor{r.u32(8)};
    case EmrSetTextColor:
        return SetTextColor{r.u32(8)};
    case EmrSetTextAlign:
        return SetTextAlign{r.u32(8)};
    case EmrMoveToEx:
        return MoveTo{pointAt(r, 8)};
    case EmrLineTo:
        return LineTo{pointAt(r, 8)};
    case EmrIntersectClipRect:
        return IntersectClip{boxAt(r, 8)};
    case EmrSaveDc:
        return SaveDc{};
    case EmrRestoreDc:
        return RestoreDc{r.i32(8)};
    case EmrSelectObject:
        return SelectObject{r.u32(8)};
    case EmrDeleteObject:
        return DeleteObject{r.u32(8)};
    case EmrCreatePen:
        return pen(r);
    case EmrExtCreatePen:
        return extendedPen(r);
    case EmrCreateBrushIndirect:
        return brush(r);
    case EmrExtCreateFontIndirectW:
        return font(r);
    case EmrRectangle:
        return Shape{Shape::Kind::Rectangle, boxAt(r, 8), {}};
    case EmrEllipse:
        return Shape{Shape::Kind::Ellipse, boxAt(r, 8), {}};
    case EmrRoundRect:
        return Shape{Shape::Kind::RoundRect, boxAt(r, 8), QSizeF(r.i32(24), r.i32(28))};
    case EmrPolygon:
    case EmrPolyline:
    case EmrPolygon16:
    case EmrPolyline16:
        // Closed for the polygon kinds; 32-bit points for the kinds without the 16 suffix.
        return poly(r, type == EmrPolygon || type == EmrPolygon16, type == EmrPolygon || type == EmrPolyline,
                    malformed);
    case EmrExtTextOutW:
        return text(r, malformed);
    case EmrStretchDiBits:
        return bitmap(r, malformed);
    // Any other record type is passed over without error.
    default:
        return std::nullopt;
    }
}

}  // namespace

bool looksLikeEmf(QByteArrayView data)
{
    const ByteReader head(data);
    // Reads beyond a short buffer answer 0, so too few bytes simply fail the test.
    return head.u32(0) == EmrHeader && head.u32(40) == kEmfSignature;
}

QString decodeEmf(QByteArrayView data, MetafileHeader &header, const CommandSink &sink)
{
    const ByteReader file(data);
    const std::uint32_t headerSize = file.u32(4);
    const qint64 end = file.u32(48);
    // end is the file size the header declares, and it must at least cover the header itself.
    if (!looksLikeEmf(data) || headerSize < kSmallestHeader || headerSize % 4 != 0 || end < headerSize)
        return malformedHeader();
    // A declared size beyond the buffer means bytes are missing, reported apart from a malformed
    // header.
    if (end > file.size())
        return truncatedMetafile();
    // The header gets its own reader bounded by its declared size, which the checks above put at
    // 88 bytes or more.
    const ByteReader head(file.bytes(0, headerSize));
    header.frame = logicalFrame(head);
    header.objectSlots = head.u16(56);

    for (qint64 at = headerSize;;) {
        // Running out of bytes before the EOF record counts as truncation, whether the buffer or
        // the declared end comes first.
        if (!file.holds(at, 8) || at + 8 > end)
            return truncatedMetafile();
        const std::uint32_t type = file.u32(at);
        const qint64 size = file.u32(at + 4);
        // A size must be a whole number of 4-byte words, cover its own type and size fields, and
        // stay inside the declared end; a size of 0 would otherwise never advance `at`.
        if (size < 8 || size % 4 != 0 || size > end - at)
            return malformedRecord(at);
        // The size is checked before EOF is accepted, and anything after EOF is not read.
        if (type == EmrEof)
            return {};
        const ByteReader record(file.bytes(at, size));
        bool malformed = false;
        const std::optional<Command> command = decode(type, record, malformed);
        // Either a helper's own check or any field read outside the record refuses it; the sink
        // has already had every earlier record.
        if (malformed || record.overran())
            return malformedRecord(at);
        if (command)
            sink(*command);
        at += size;
    }
}

}  // namespace ticketprint::gdi
