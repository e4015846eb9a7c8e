/*
 * Builds the test pictures with the console's EmfWriter, or assembles a placeable WMF byte by
 * byte, and supplies helpers for the tests to patch and probe them. emfRecordAt walks an enhanced
 * metafile by each record's size field, so a test can locate one record and spoil a single field
 * with putU32, which writes little-endian. The pixel probes treat any pixel whose gray level is
 * below 128 as dark.
 */
#include "printclient/component/picture/tests/test_pictures.h"

#include "pagecast/export/emf_writer.h"

#include <QtEndian>

#include <array>

namespace ticketprint::testing {

namespace {

using pagecast::EmfWriter;

constexpr EmfWriter::ColorRef kBlack = 0x000000;

void drawBox(EmfWriter &writer)
{
    // The new brush takes a fresh handle, and it is deleted at the end once it is no longer
    // selected.
    const EmfWriter::Handle brush = writer.createBrush(kBlack);
    writer.selectObject(EmfWriter::kNullPen);
    writer.selectObject(brush);
    // Without a pen a box stops one short on the right and bottom: one more covers it whole.
    writer.rectangle(QRect(10, 10, 21, 11));
    // Reselects the stock pen and brush before the delete, so the deleted brush is never current
    // and later records start from the stock objects.
    writer.selectObject(EmfWriter::kBlackPen);
    writer.selectObject(EmfWriter::kWhiteBrush);
    writer.deleteObject(brush);
}

void appendU16(QByteArray &out, std::uint16_t v)
{
    char raw[2];
    // Metafile fields are little-endian, whatever the host's byte order.
    qToLittleEndian(v, raw);
    out.append(raw, 2);
}

void appendU32(QByteArray &out, std::uint32_t v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    out.append(raw, 4);
}

}  // namespace

QByteArray boxPicture()
{
    EmfWriter writer(QSize(100, 50));
    drawBox(writer);
    return writer.finish();
}

QByteArray fullPicture()
{
    EmfWriter writer(QSize(100, 50));
    drawBox(writer);
    writer.moveTo(QPoint(0, 45));
    writer.lineTo(QPoint(100, 45));
    const EmfWriter::Handle font = writer.createFont({QString(), -8, 400, false, false, false, 0});
    writer.selectObject(font);
    // Two advances of 5 place both glyphs across the 10-wide text box starting at x 60.
    const std::array<qint32, 2> advances = {5, 5};
    writer.textOut(QPoint(60, 5), u"HH", advances, QRect(60, 5, 10, 8));
    const EmfWriter::Handle black = writer.createBrush(kBlack);
    writer.selectObject(black);
    const std::array<QPoint, 3> corners = {QPoint(40, 30), QPoint(50, 40), QPoint(30, 40)};
    writer.polygon(corners);
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::black);
    writer.stretchImage(QRect(80, 30, 4, 4), dot);
    // Saving and restoring the state confines the clip to the next fill: the 100 × 50 rectangle
    // shows only in (0, 0)-(5, 5), and nothing after it is clipped.
    writer.saveDc();
    writer.intersectClipRect(QRect(0, 0, 5, 5));
    writer.rectangle(QRect(0, 0, 100, 50));
    writer.restoreDc();
    return writer.finish();
}

qsizetype emfRecordAt(const QByteArray &emf, std::uint32_t type, int nth)
{
    // Starts at byte 0, where the header is itself a record. Requiring eight bytes makes both the
    // type and size fields readable.
    for (qsizetype at = 0; at + 8 <= emf.size();) {
        const auto size = qFromLittleEndian<std::uint32_t>(emf.constData() + at + 4);
        // nth counts down only on matching types; for example, nth 1 returns the second record of
        // that type.
        if (qFromLittleEndian<std::uint32_t>(emf.constData() + at) == type && nth-- == 0)
            return at;
        // A size under 8 would stall the walk or move it backwards, so the search gives up with
        // -1.
        if (size < 8)
            return -1;
        at += size;
    }
    return -1;
}

void putU32(QByteArray &bytes, qsizetype at, std::uint32_t value)
{
    // The caller must leave four bytes of room at this offset.
    qToLittleEndian(value, bytes.data() + at);
}

QByteArray placeableWmf(const QRect &box, std::uint16_t objectSlots, const std::vector<WmfRecord> &records)
{
    QByteArray body;
    // Starts from 3 words, the size of the end record that is always appended.
    std::uint32_t largest = 3;
    for (const auto &[function, parameters] : records) {
        // Two words hold the size and one the function, plus one word per parameter; for example,
        // a rectangle with 4 parameters is 7 words.
        const auto words = std::uint32_t(3 + parameters.size());
        largest = std::max(largest, words);
        appendU32(body, words);
        appendU16(body, function);
        for (const std::uint16_t p : parameters)
            appendU16(body, p);
    }
    // The end record: 3 words with function 0.
    appendU32(body, 3);
    appendU16(body, 0);

    QByteArray out;
    appendU32(out, 0x9AC6CDD7);
    appendU16(out, 0);
    // The box is stored as left, top, right and bottom, each truncated to 16 bits.
    for (const int v : {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()})
        appendU16(out, std::uint16_t(v));
    appendU16(out, 1440);
    appendU32(out, 0);
    appendU16(out, 0);  // checksum, not checked on playback
    appendU16(out, 1);  // in memory
    appendU16(out, 9);
    appendU16(out, 0x0300);
    // The file size in words counts the 18-byte standard header and the records, but not the
    // 22-byte placeable header.
    appendU32(out, std::uint32_t((18 + body.size()) / 2));
    appendU16(out, objectSlots);
    // The largest record in words, with 0 parameters following.
    appendU32(out, largest);
    appendU16(out, 0);
    return out + body;
}

QImage whitePage(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool isDark(const QImage &image, QPoint at)
{
    // Compares gray level, so coloured pixels count as dark by their brightness.
    return qGray(image.pixel(at)) < 128;
}

int darkPixels(const QImage &image, const QRect &area)
{
    int dark = 0;
    // Bounds are inclusive because QRect's right and bottom are the last pixels inside it.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += isDark(image, {x, y}) ? 1 : 0;
    return dark;
}

bool allWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

}  // namespace ticketprint::testing
