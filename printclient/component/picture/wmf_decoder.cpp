/*
 * Decodes a placeable Windows metafile into Command values and hands each one to a sink as soon as
 * its record is read. decodeWmf checks the 22-byte placeable header and the 18-byte standard
 * header, fills the header's frame and object slot count, then walks the records by their word
 * sizes until the end record. Each record is read through a ByteReader limited to that record, and
 * Decoder maps the known functions to commands. Creation records take slots from a SlotTable the
 * way playback would, so CreateObject numbers agree with later selection and deletion records. A
 * record that is too short, runs past the data, or holds fields that overrun it stops decoding
 * with an error naming its byte offset. Records of unknown functions are passed over.
 */
#include "printclient/component/picture/wmf_decoder.h"

#include "printclient/component/picture/byte_reader.h"
#include "printclient/component/picture/decode_error.h"

#include "common/text/gbk.h"

#include <algorithm>
#include <set>

namespace ticketprint::gdi {

namespace {

// Values of the record's function field; any other value yields no command.
enum Function : std::uint16_t {
    MetaEof = 0x0000,
    MetaSaveDc = 0x001E,
    MetaCreatePalette = 0x00F7,
    MetaSetBkMode = 0x0102,
    MetaSelectObject = 0x012D,
    MetaSetTextAlign = 0x012E,
    MetaRestoreDc = 0x0127,
    MetaDibCreatePatternBrush = 0x0142,
    MetaDeleteObject = 0x01F0,
    MetaCreatePatternBrush = 0x01F9,
    MetaSetBkColor = 0x0201,
    MetaSetTextColor = 0x0209,
    MetaSetWindowOrg = 0x020B,
    MetaSetWindowExt = 0x020C,
    MetaLineTo = 0x0213,
    MetaMoveTo = 0x0214,
    MetaCreatePenIndirect = 0x02FA,
    MetaCreateFontIndirect = 0x02FB,
    MetaCreateBrushIndirect = 0x02FC,
    MetaPolygon = 0x0324,
    MetaPolyline = 0x0325,
    MetaEllipse = 0x0418,
    MetaRectangle = 0x041B,
    MetaTextOut = 0x0521,
    MetaRoundRect = 0x061C,
    MetaCreateRegion = 0x06FF,
    MetaExtTextOut = 0x0A32,
};

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr qint64 kPlaceableSize = 22;
constexpr qint64 kMetaHeaderSize = 18;
constexpr qint64 kRecordHead = 6;  // size in 16-bit words, function
// The background mode value that SetBkMode treats as opaque; every other value counts as not
// opaque.
constexpr std::uint16_t kBkOpaque = 2;
// Face names in this charset are decoded as GBK; those in any other charset are read as Latin-1.
constexpr std::uint8_t kGb2312Charset = 134;
constexpr int kFaceNameBytes = 32;

// Points in these records come y first.
QPointF pointYx(const ByteReader &r, qint64 at)
{
    // The y value comes first, at the offset, and x follows at +2.
    return QPointF(r.i16(at + 2), r.i16(at));
}

// Boxes come bottom, right, top, left.
QRectF boxBrtl(const ByteReader &r, qint64 at)
{
    // For example, the words 200, 300, 100, 100 give the box (100, 100)-(300, 200).
    return QRectF(QPointF(r.i16(at + 6), r.i16(at + 4)), QPointF(r.i16(at + 2), r.i16(at)));
}

QString faceName(QByteArrayView bytes, std::uint8_t charset)
{
    // The name ends at the first NUL, or uses every byte if there is none.
    const qsizetype zero = bytes.indexOf('\0');
    const QByteArrayView name = zero < 0 ? bytes : bytes.first(zero);
    return charset == kGb2312Charset ? gbk::decode(name) : QString::fromLatin1(name);
}

Font font(const ByteReader &r)
{
    Font f;
    f.height = r.i16(6);
    f.weight = r.i16(14);
    f.italic = r.u8(16) != 0;
    f.underline = r.u8(17) != 0;
    f.strikeOut = r.u8(18) != 0;
    f.charset = r.u8(19);
    constexpr qint64 kFaceAt = 24;
    // Reads at most 32 bytes from offset 24, and only as many as the record holds, so a short font
    // record yields a shorter or empty name rather than a read past its end.
    const qint64 faceBytes = std::min<qint64>(kFaceNameBytes, std::max<qint64>(0, r.size() - kFaceAt));
    f.face = faceName(r.bytes(kFaceAt, faceBytes), f.charset);
    return f;
}

std::optional<Command> poly(const ByteReader &r, bool closed, bool &malformed)
{
    // Each point takes 4 bytes from offset 8, x first. A negative count, or more points than the
    // record holds, marks the record malformed; 30000 points would need 120000 bytes.
    const qint64 count = r.i16(6);
    if (count < 0 || !r.holds(8, count * 4)) {
        malformed = true;
        return std::nullopt;
    }
    Poly p;
    p.closed = closed;
    p.points.reserve(std::size_t(count));
    for (qint64 i = 0; i < count; ++i)
        p.points.emplace_back(r.i16(8 + 4 * i), r.i16(10 + 4 * i));
    return p;
}

qint64 evenLength(qint64 bytes)
{
    // Strings are padded to whole 16-bit words: 3 bytes round up to 4, and 4 stays 4.
    return (bytes + 1) / 2 * 2;
}

std::optional<Command> textOut(const ByteReader &r, bool &malformed)
{
    const qint64 count = r.i16(6);
    // The padded string is followed by a 4-byte point. A count of 40 needs 44 bytes after offset
    // 8, so a record with only 8 bytes there is malformed.
    if (count < 0 || !r.holds(8, evenLength(count) + 4)) {
        malformed = true;
        return std::nullopt;
    }
    Text t;
    t.ansi = r.bytes(8, count).toByteArray();
    t.reference = pointYx(r, 8 + evenLength(count));
    return t;
}

std::optional<Command> extTextOut(const ByteReader &r, bool &malformed)
{
    // Fields start after the 6-byte record head: the reference point at 6, the count at 10 and the
    // options at 12.
    const qint64 count = r.i16(10);
    Text t;
    t.reference = pointYx(r, 6);
    t.options = r.u16(12);
    qint64 at = 14;
    if (t.options & (Text::kOpaque | Text::kClipped)) {
        // Left, top, right, bottom: the one box of these records in reading order.
        t.box = QRectF(QPointF(r.i16(at), r.i16(at + 2)), QPointF(r.i16(at + 4), r.i16(at + 6)));
        at += 8;
    }
    // Only the string itself must fit; failing that, the record is malformed.
    if (count < 0 || !r.holds(at, count)) {
        malformed = true;
        return std::nullopt;
    }
    t.ansi = r.bytes(at, count).toByteArray();
    at += evenLength(count);
    // The advances are optional: present when the record has room for them.
    if (r.holds(at, count * 2)) {
        t.advances.reserve(std::size_t(count));
        for (qint64 i = 0; i < count; ++i)
            t.advances.push_back(r.i16(at + 2 * i));
    }
    return t;
}

// Objects go into the lowest free slot of the table the header sizes, as on playback. Slots above
// the highest ever taken are free without being listed, so every step stays cheap.
class SlotTable {
public:
    // One flag per slot the header allows; a size of 0 makes every creation fail.
    explicit SlotTable(std::uint16_t size) : used_(size, false) {}

    std::optional<std::uint32_t> take()
    {
        // Reuses the lowest freed slot first, since the set is ordered, and otherwise the next
        // slot never taken. With 2 slots: 0, 1, then after 0 is freed, 0 again, and then none.
        std::uint32_t slot = next_;
        if (!released_.empty()) {
            slot = *released_.begin();
            released_.erase(released_.begin());
        } else if (next_ < used_.size()) {
            ++next_;
        } else {
            return std::nullopt;
        }
        used_[slot] = true;
        return slot;
    }
    void release(std::uint32_t slot)
    {
        // Ignores slots outside the table or already free, so a repeated or stray deletion cannot
        // list a slot twice.
        if (slot < used_.size() && used_[slot]) {
            used_[slot] = false;
            released_.insert(slot);
        }
    }

private:
    std::vector<bool> used_;
    std::set<std::uint32_t> released_;
    std::uint32_t next_ = 0;
};

class Decoder {
public:
    explicit Decoder(std::uint16_t objectSlots) : slots_(objectSlots) {}

    std::optional<Command> decode(std::uint16_t function, const ByteReader &r, bool &malformed)
    {
        switch (function) {
        case MetaSetBkMode:
            // Parameters begin at offset 6, right after the size and function fields.
            return SetBkMode{r.u16(6) == kBkOpaque};
        case MetaSetBkColor:
            return SetBkColor{r.u32(6)};
        case MetaSetTextColor:
            return SetTextColor{r.u32(6)};
        case MetaSetTextAlign:
            return SetTextAlign{r.u16(6)};
        case MetaSetWindowOrg:
            return SetWindow{pointYx(r, 6), std::nullopt};
        case MetaSetWindowExt: {
            const QPointF extent = pointYx(r, 6);
            return SetWindow{std::nullopt, QSizeF(extent.x(), extent.y())};
        }
        case MetaMoveTo:
            return MoveTo{pointYx(r, 6)};
        case MetaLineTo:
            return LineTo{pointYx(r, 6)};
        case MetaRectangle:
            return Shape{Shape::Kind::Rectangle, boxBrtl(r, 6), {}};
        case MetaEllipse:
            return Shape{Shape::Kind::Ellipse, boxBrtl(r, 6), {}};
        case MetaRoundRect:
            // The box starts at 10; the corner size is read with width from 8 and height from 6.
            return Shape{Shape::Kind::RoundRect, boxBrtl(r, 10), QSizeF(r.i16(8), r.i16(6))};
        case MetaPolygon:
        case MetaPolyline:
            return poly(r, function == MetaPolygon, malformed);
        case MetaTextOut:
            return textOut(r, malformed);
        case MetaExtTextOut:
            return extTextOut(r, malformed);
        case MetaSaveDc:
            return SaveDc{};
        case MetaRestoreDc:
            return RestoreDc{r.i16(6)};
        case MetaSelectObject:
            return SelectObject{r.u16(6)};
        case MetaDeleteObject:
            // Freeing the slot here lets the next creation reuse it; the deletion is still passed
            // to the sink.
            slots_.release(r.u16(6));
            return DeleteObject{r.u16(6)};
        case MetaCreatePenIndirect:
            // The pen's style is read at 6, its width at 8 and its colour at 12.
            return created(Pen{r.u16(6), double(r.i16(8)), r.u32(12)});
        case MetaCreateBrushIndirect:
            return created(Brush{r.u16(6), r.u32(8), r.u16(12)});
        case MetaCreateFontIndirect:
            return created(font(r));
        case MetaCreatePalette:
        case MetaCreatePatternBrush:
        case MetaDibCreatePatternBrush:
        case MetaCreateRegion:
            // These objects are never drawn, but they still take a slot so that later slot numbers
            // stay aligned.
            return created(Unused{});
        default:
            return std::nullopt;
        }
    }

private:
    // A full table makes the creation fail, as on playback: later records name no new slot.
    std::optional<Command> created(std::variant<Unused, Pen, Brush, Font> object)
    {
        const std::optional<std::uint32_t> slot = slots_.take();
        if (!slot)
            return std::nullopt;
        return CreateObject{*slot, std::move(object)};
    }

    SlotTable slots_;
};

}  // namespace

bool looksLikePlaceableWmf(QByteArrayView data)
{
    // Only the first 32-bit value is compared with the key; the rest of the header is checked in
    // decodeWmf.
    return ByteReader(data).u32(0) == kPlaceableKey;
}

QString decodeWmf(QByteArrayView data, MetafileHeader &header, const CommandSink &sink)
{
    const ByteReader file(data);
    // Both headers, 40 bytes in all, must be present before any field is read.
    if (!file.holds(0, kPlaceableSize + kMetaHeaderSize))
        return truncatedMetafile();
    // The standard header starts right after the placeable one: its type is at offset 0 and its
    // own size in words at offset 2.
    const std::uint16_t type = file.u16(kPlaceableSize);
    const std::uint16_t headerWords = file.u16(kPlaceableSize + 2);
    if (!looksLikePlaceableWmf(data) || (type != 1 && type != 2) || headerWords != kMetaHeaderSize / 2)
        return malformedHeader();
    // The frame comes from the placeable header's box: left and top at 6 and 8, right and bottom
    // at 10 and 12.
    header.frame = QRectF(QPointF(file.i16(6), file.i16(8)), QPointF(file.i16(10), file.i16(12)));
    header.objectSlots = file.u16(kPlaceableSize + 10);

    Decoder decoder(std::uint16_t(header.objectSlots));
    // Records start at byte 40. In the tests' box, the brush record is 7 words, so the selection
    // after it sits at byte 54.
    for (qint64 at = kPlaceableSize + kMetaHeaderSize;;) {
        if (!file.holds(at, kRecordHead))
            return truncatedMetafile();
        // Sizes count 16-bit words. A size of 0 fails the check below, which would otherwise leave
        // the walk stuck on one record.
        const qint64 size = qint64(file.u32(at)) * 2;
        const std::uint16_t function = file.u16(at + 4);
        if (size < kRecordHead || !file.holds(at, size))
            return malformedRecord(at);
        // The end record finishes decoding with no error; any bytes after it are ignored.
        if (function == MetaEof)
            return {};
        // Limiting reads to this record keeps any field from reaching into the next one.
        const ByteReader record(file.bytes(at, size));
        bool malformed = false;
        const std::optional<Command> command = decoder.decode(function, record, malformed);
        // Any read that runs past the record marks it malformed, even in branches that set no flag
        // of their own.
        if (malformed || record.overran())
            return malformedRecord(at);
        if (command)
            sink(*command);
        at += size;
    }
}

}  // namespace ticketprint::gdi
