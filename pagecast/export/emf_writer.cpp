/*
 * Serializes drawing calls into an enhanced metafile held in memory: each public call appends one
 * record through Record, which writes little-endian fields straight onto records_ and fills in its
 * size when append() closes it. Beside the bytes, the writer mirrors just enough device-context
 * state (clip, selected pen width, saved states) to grow the picture's bounds, and keeps a slot
 * table for object handles. finish() comes last: it appends the end-of-file record, then builds
 * the header, which needs the total size, record count and bounds, and puts it in front.
 */
#include "pagecast/export/emf_writer.h"

#include "common/pagefile/emf_records.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pagecast {

namespace {

using namespace pagefile::emf;

constexpr std::uint32_t kEmfVersion = 0x00010000;
// Equals the bytes finish() writes into the header: 8 for type and size, 16 bounds, 16 frame, 16
// for signature, version, size and count, 4 for the two u16s, 12 for description and palette, 16
// for the device, 12 for pixel format and OpenGL, and 8 for micrometres.
constexpr std::uint32_t kHeaderSize = 108;
constexpr std::uint32_t kGraphicsModeCompatible = 1;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::uint32_t kDibRgbColors = 0;
// Face names are cut to 31 UTF-16 units, so the last of the 32 units written is a zero.
constexpr int kFaceNameUnits = 32;

// The reference device: 96 dots per inch, so 1920 × 1440 pixels are exactly 508 × 381 mm.
constexpr int kDevicePixelsX = 1920;
constexpr int kDevicePixelsY = 1440;
constexpr int kDeviceMillimetresX = 508;
constexpr int kDeviceMillimetresY = 381;
// About 26.458 hundredths of a millimetre per pixel, used by the header's frame and the text
// record's scale factors.
constexpr double kHundredthsMmPerPixel = 2540.0 / 96.0;

// Stock object handles carry the top bit, so the slot tables never track or free them.
bool isStock(EmfWriter::Handle handle)
{
    return handle & 0x80000000u;
}

}  // namespace

// One record written straight onto the end of the picture's bytes; append() closes it.
class EmfWriter::Record {
public:
    // The start offset lets close() pad and fill in the size relative to this record; the zero
    // placeholder keeps the later fields at their offsets meanwhile.
    Record(std::string &out, std::uint32_t type) : out_(out), start_(out.size())
    {
        u32(type);
        u32(0);  // size, set by close()
    }
    Record &u32(std::uint32_t v)
    {
        char raw[4];
        qToLittleEndian(v, raw);
        out_.append(raw, 4);
        return *this;
    }
    Record &i32(qint32 v) { return u32(std::uint32_t(v)); }
    Record &u16(std::uint16_t v)
    {
        char raw[2];
        qToLittleEndian(v, raw);
        out_.append(raw, 2);
        return *this;
    }
    Record &f32(float v)
    {
        std::uint32_t bits;
        static_assert(sizeof bits == sizeof v);
        std::memcpy(&bits, &v, sizeof v);
        return u32(bits);
    }
    Record &u8(std::uint8_t v)
    {
        out_.push_back(char(v));
        return *this;
    }
    Record &raw(QByteArrayView bytes)
    {
        out_.append(bytes.data(), std::size_t(bytes.size()));
        return *this;
    }
    // A box as GDI calls take it: right and bottom one past the last pixel.
    Record &box(const QRect &r) { return i32(r.x()).i32(r.y()).i32(r.x() + r.width()).i32(r.y() + r.height()); }
    // Bounds as records carry them: inclusive on all sides.
    Record &inclusive(const QRect &r) { return i32(r.left()).i32(r.top()).i32(r.right()).i32(r.bottom()); }
    Record &pad()
    {
        // Pads the record, not the whole buffer, to a multiple of 4: a record 10 bytes long so far
        // gets 2 zero bytes.
        out_.append((4 - (out_.size() - start_) % 4) % 4, '\0');
        return *this;
    }
    void close()
    {
        pad();
        // The size goes at offset 4, after the type; a SelectObject record of type, size and
        // handle closes at 12.
        qToLittleEndian(std::uint32_t(out_.size() - start_), out_.data() + start_ + 4);
    }

private:
    std::string &out_;
    std::size_t start_;
};

EmfWriter::EmfWriter(QSize frameSize) : frameSize_(frameSize) {}

EmfWriter::Handle EmfWriter::allocateHandle()
{
    // Slot 0 stands for the metafile itself, so the search starts at 1 and the lowest freed slot
    // is reused first: with slots {in use, in use, free} the next handle is 2.
    const auto freeSlot = std::find(handleInUse_.begin() + 1, handleInUse_.end(), false);
    const Handle handle = Handle(freeSlot - handleInUse_.begin());
    if (freeSlot == handleInUse_.end()) {
        // A new slot grows both tables together, so penWidthOf_ can be indexed by every handle
        // handed out.
        handleInUse_.push_back(true);
        penWidthOf_.push_back(0);
    } else {
        *freeSlot = true;
    }
    return handle;
}

void EmfWriter::append(Record &record)
{
    record.close();
    // The header later adds one to this count for itself.
    ++recordCount_;
}

void EmfWriter::includeInBounds(QRect area)
{
    // Only the part inside the current clip can mark the page, so only that part grows the bounds;
    // an empty result leaves them unchanged.
    if (state_.clip)
        area &= *state_.clip;
    if (!area.isEmpty())
        bounds_ |= area;
}

EmfWriter::Handle EmfWriter::createPen(std::uint32_t style, int width, ColorRef color)
{
    const Handle handle = allocateHandle();
    // A width of 0 is stored as 1, so a nonzero entry marks the slot as a pen for selectObject.
    penWidthOf_[handle] = std::max(width, 1);
    Record r(records_, EmrCreatePen);
    r.u32(handle).u32(style).i32(width).i32(0).u32(color);
    append(r);
    return handle;
}

EmfWriter::Handle EmfWriter::createBrush(ColorRef color)
{
    const Handle handle = allocateHandle();
    constexpr std::uint32_t kBrushSolid = 0;
    Record r(records_, EmrCreateBrushIndirect);
    r.u32(handle).u32(kBrushSolid).u32(color).u32(0);
    append(r);
    return handle;
}

EmfWriter::Handle EmfWriter::createFont(const Font &font)
{
    const Handle handle = allocateHandle();
    Record r(records_, EmrExtCreateFontIndirectW);
    r.u32(handle);
    r.i32(font.height).i32(0).i32(0).i32(0).i32(font.weight);
    r.u8(font.italic).u8(font.underline).u8(font.strikeOut).u8(std::uint8_t(font.charset));
    r.u8(0).u8(0).u8(0).u8(0);  // default precision, quality, pitch and family
    const QString face = font.faceName.left(kFaceNameUnits - 1);
    for (int i = 0; i < kFaceNameUnits; ++i)
        r.u16(i < face.size() ? face[i].unicode() : 0);
    append(r);
    return handle;
}

void EmfWriter::selectObject(Handle handle)
{
    // Only pen selections change the tracked width: brush and font slots hold 0, the two stock
    // pens set theirs directly, and other stock handles leave it as it was.
    if (handle == kNullPen)
        state_.penWidth = 0;
    else if (handle == kBlackPen)
        state_.penWidth = 1;
    else if (!isStock(handle) && handle < penWidthOf_.size() && penWidthOf_[handle] > 0)
        state_.penWidth = penWidthOf_[handle];
    Record r(records_, EmrSelectObject);
    r.u32(handle);
    append(r);
}

void EmfWriter::deleteObject(Handle handle)
{
    if (!isStock(handle) && handle < handleInUse_.size()) {
        handleInUse_[handle] = false;
        penWidthOf_[handle] = 0;
    }
    Record r(records_, EmrDeleteObject);
    r.u32(handle);
    append(r);
}

void EmfWriter::setBkMode(std::uint32_t mode)
{
    Record r(records_, EmrSetBkMode);
    r.u32(mode);
    append(r);
}

void EmfWriter::setTextColor(ColorRef color)
{
    Record r(records_, EmrSetTextColor);
    r.u32(color);
    append(r);
}

void EmfWriter::setTextAlign(std::uint32_t mode)
{
    Record r(records_, EmrSetTextAlign);
    r.u32(mode);
    append(r);
}

void EmfWriter::moveTo(QPoint point)
{
    penPosition_ = point;
    Record r(records_, EmrMoveToEx);
    r.i32(point.x()).i32(point.y());
    append(r);
}

void EmfWriter::lineTo(QPoint point)
{
    // Bounds grow by half the pen around the segment: a pen 5 wide from (0,0) to (10,0) adds the
    // box (-2,-2) to (12,2).
    const int half = state_.penWidth / 2;
    const QRect span = QRect(penPosition_, point).normalized();
    includeInBounds(span.adjusted(-half, -half, half, half));
    penPosition_ = point;
    Record r(records_, EmrLineTo);
    r.i32(point.x()).i32(point.y());
    append(r);
}

QRect EmfWriter::outlineArea(const QRect &box) const
{
    // A null pen fills one pixel short on the right and bottom; a wide pen straddles the edge.
    if (state_.penWidth == 0)
        return box.adjusted(0, 0, -1, -1);
    const int half = state_.penWidth / 2;
    return box.adjusted(-half, -half, half, half);
}

void EmfWriter::rectangle(const QRect &box)
{
    includeInBounds(outlineArea(box));
    Record r(records_, EmrRectangle);
    // box() writes the one-past-the-end right and bottom the drawing call takes, while outlineArea
    // works on QRect's inclusive edges.
    r.box(box);
    append(r);
}

void EmfWriter::roundRect(const QRect &box, QSize corner)
{
    includeInBounds(outlineArea(box));
    Record r(records_, EmrRoundRect);
    r.box(box).i32(corner.width()).i32(corner.height());
    append(r);
}

void EmfWriter::ellipse(const QRect &box)
{
    includeInBounds(outlineArea(box));
    Record r(records_, EmrEllipse);
    r.box(box);
    append(r);
}

void EmfWriter::polygon(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    // The points' inclusive bounding box serves both the page bounds and the record's own bounds
    // field.
    QRect area(points.front(), points.front());
    for (const QPoint &p : points)
        area |= QRect(p, p);
    const int half = state_.penWidth / 2;
    includeInBounds(area.adjusted(-half, -half, half, half));
    Record r(records_, EmrPolygon16);
    r.inclusive(area).u32(std::uint32_t(points.size()));
    // Polygon16 stores 16-bit coordinates, so each point is clamped into the signed 16-bit range
    // before it is narrowed.
    for (const QPoint &p : points)
        r.u16(std::uint16_t(std::int16_t(std::clamp(p.x(), -32768, 32767))))
            .u16(std::uint16_t(std::int16_t(std::clamp(p.y(), -32768, 32767))));
    append(r);
}

void EmfWriter::textOut(QPoint origin, QStringView text, std::span<const qint32> advances,
                        const QRect &extent)
{
    if (text.isEmpty())
        return;
    includeInBounds(extent);
    QRect drawn = state_.clip ? (extent & *state_.clip) : extent;
    // When the clip leaves nothing of the extent, the record's bounds are written as a zero box.
    if (drawn.isEmpty())
        drawn = QRect(0, 0, 0, 0);

    // 36 bytes of type, size, bounds, graphics mode and two scales, then 40 of reference point,
    // count, string offset, options, option rectangle and advances offset; the string starts right
    // after.
    constexpr std::uint32_t kTextRecordHead = 76;
    const auto chars = std::uint32_t(text.size());
    // The UTF-16 string is padded to 4 bytes: 3 units take 6 bytes, rounded to 8, so the advances
    // start at offset 84.
    const std::uint32_t stringBytes = (chars * 2 + 3) & ~3u;
    Record r(records_, EmrExtTextOutW);
    r.inclusive(drawn).u32(kGraphicsModeCompatible);
    r.f32(float(kHundredthsMmPerPixel)).f32(float(kHundredthsMmPerPixel));
    r.i32(origin.x()).i32(origin.y()).u32(chars).u32(kTextRecordHead);
    r.u32(0);                              // no options: no opaque box, clipping by the DC
    r.i32(0).i32(0).i32(0).i32(0);         // option rectangle, unused
    r.u32(kTextRecordHead + stringBytes);  // advances follow the string
    for (const QChar c : text)
        r.u16(c.unicode());
    r.pad();
    for (std::uint32_t i = 0; i < chars; ++i)
        r.i32(i < advances.size() ? advances[i] : 0);
    append(r);
}

void EmfWriter::stretchImage(const QRect &target, const QImage &image)
{
    if (image.isNull() || target.isEmpty())
        return;
    // 24-bit bottom-up rows over white: every reader handles it and paper has no alpha.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    const int width = source.width();
    const int height = source.height();
    // Each 24-bit row is padded to a multiple of 4 bytes: 5 pixels take 15 bytes, stored in 16.
    const int stride = (width * 3 + 3) & ~3;
    QByteArray bits(qsizetype(stride) * height, '\0');
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        // Source row y lands in row height-1-y, the bottom-up order that the positive height in
        // the info header declares.
        char *row = bits.data() + qsizetype(stride) * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const int alpha = qAlpha(line[x]);
            // Blends each channel over white by alpha: black at alpha 128 gives (0 + 255×127)/255
            // = 127, while opaque pixels keep their colour.
            const auto overWhite = [alpha](int c) { return char((c * alpha + 255 * (255 - alpha)) / 255); };
            row[x * 3] = overWhite(qBlue(line[x]));
            row[x * 3 + 1] = overWhite(qGreen(line[x]));
            row[x * 3 + 2] = overWhite(qRed(line[x]));
        }
    }

    includeInBounds(target);
    // With an 80-byte fixed part and a 40-byte info header, the pixel bits start at offset 120.
    constexpr std::uint32_t kFixedPart = 80;
    constexpr std::uint32_t kInfoHeader = 40;
    Record r(records_, EmrStretchDiBits);
    r.inclusive(target);
    // The whole image is the source, and the target's width and height come after as the
    // destination size, so playback stretches it.
    r.i32(target.x()).i32(target.y()).i32(0).i32(0).i32(width).i32(height);
    r.u32(kFixedPart).u32(kInfoHeader).u32(kFixedPart + kInfoHeader).u32(std::uint32_t(bits.size()));
    r.u32(kDibRgbColors).u32(kSrcCopy).i32(target.width()).i32(target.height());
    // BITMAPINFOHEADER
    r.u32(kInfoHeader).i32(width).i32(height).u16(1).u16(24).u32(0);
    r.u32(std::uint32_t(bits.size())).i32(3780).i32(3780).u32(0).u32(0);  // 96 dpi in pixels per metre
    r.raw(bits);
    append(r);
}

void EmfWriter::intersectClipRect(const QRect &clip)
{
    // The tracked clip only narrows until restoreDc brings back a saved one, and it limits what
    // includeInBounds counts.
    state_.clip = state_.clip ? (*state_.clip & clip) : clip;
    Record r(records_, EmrIntersectClipRect);
    r.box(clip);
    append(r);
}

void EmfWriter::saveDc()
{
    savedStates_.push_back(state_);
    Record r(records_, EmrSaveDc);
    append(r);
}

void EmfWriter::restoreDc()
{
    // With nothing saved the tracked state stays as it is, though the record is still written; -1
    // names the most recently saved state.
    if (!savedStates_.empty()) {
        state_ = savedStates_.back();
        savedStates_.pop_back();
    }
    Record r(records_, EmrRestoreDc);
    r.i32(-1);
    append(r);
}

QByteArray EmfWriter::finish()
{
    // The end-of-file record is appended before the header is built, so the header's size and
    // count include it.
    Record eof(records_, EmrEof);
    eof.u32(0).u32(16).u32(20);  // no palette; the palette offset; this record's size
    append(eof);

    // A frame 794 pixels wide becomes lround(794 × 26.458) = 21008 hundredths of a millimetre.
    const auto hundredthsMm = [](int pixels) { return qint32(std::lround(pixels * kHundredthsMmPerPixel)); };
    // With nothing drawn, the bounds are written as (0,0) to (-1,-1), an inclusive box with no
    // area.
    const QRect bounds = bounds_.isEmpty() ? QRect(QPoint(0, 0), QPoint(-1, -1)) : bounds_;
    std::string head;
    Record header(head, EmrHeader);
    header.inclusive(bounds);
    header.i32(0).i32(0).i32(hundredthsMm(frameSize_.width())).i32(hundredthsMm(frameSize_.height()));
    header.u32(kEmfSignature).u32(kEmfVersion);
    header.u32(std::uint32_t(kHeaderSize + records_.size()));
    header.u32(recordCount_ + 1);
    // The handle count is the slot table's size, which includes slot 0 and any freed slots.
    header.u16(std::uint16_t(handleInUse_.size())).u16(0);
    header.u32(0).u32(0).u32(0);  // no description, no palette
    header.i32(kDevicePixelsX).i32(kDevicePixelsY).i32(kDeviceMillimetresX).i32(kDeviceMillimetresY);
    header.u32(0).u32(0).u32(0);  // no pixel format, no OpenGL
    header.i32(kDeviceMillimetresX * 1000).i32(kDeviceMillimetresY * 1000);
    header.close();
    QByteArray file;
    file.reserve(qsizetype(head.size() + records_.size()));
    file.append(head.data(), qsizetype(head.size())).append(records_.data(), qsizetype(records_.size()));
    return file;
}

}  // namespace pagecast
