#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Records an enhanced metafile in memory: logical units are pixels at 96 per inch
// (the default mapping mode on a 96-dpi reference device), little-endian, 4-byte records.
namespace pagecast {

class EmfWriter {
public:
    using Handle = std::uint32_t;
    using ColorRef = std::uint32_t;  // 0x00BBGGRR

    static constexpr Handle kWhiteBrush = 0x80000000;
    static constexpr Handle kNullBrush = 0x80000005;
    static constexpr Handle kBlackPen = 0x80000007;
    static constexpr Handle kNullPen = 0x80000008;
    static constexpr Handle kSystemFont = 0x8000000D;

    static constexpr std::uint32_t kTransparent = 1;
    static constexpr std::uint32_t kPenSolid = 0;

    struct Font {
        QString faceName;
        int height = 0;  // negative: character height, as in a LOGFONT
        int weight = 400;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        int charset = 134;
    };

    // `frameSize` is the picture's size in pixels; the header's frame gives it in 0.01 mm.
    explicit EmfWriter(QSize frameSize);

    Handle createPen(std::uint32_t style, int width, ColorRef color);
    Handle createBrush(ColorRef color);
    Handle createFont(const Font &font);
    void selectObject(Handle handle);
    void deleteObject(Handle handle);

    void setBkMode(std::uint32_t mode);
    void setTextColor(ColorRef color);
    void setTextAlign(std::uint32_t mode);

    void moveTo(QPoint point);
    void lineTo(QPoint point);
    void rectangle(const QRect &box);
    void roundRect(const QRect &box, QSize corner);
    void ellipse(const QRect &box);
    void polygon(std::span<const QPoint> points);
    // Text with its top-left at `origin`; `advances` holds one pixel advance per UTF-16 unit.
    // `extent` is where the glyphs land, for the bounds.
    void textOut(QPoint origin, QStringView text, std::span<const qint32> advances,
                 const QRect &extent);
    void stretchImage(const QRect &target, const QImage &image);

    void intersectClipRect(const QRect &clip);
    void saveDc();
    void restoreDc();

    // Ends the picture and returns the whole file: header, records, end-of-file record.
    QByteArray finish();

private:
    class Record;

    Handle allocateHandle();
    void append(Record &record);
    void includeInBounds(QRect area);
    QRect outlineArea(const QRect &box) const;

    QSize frameSize_;
    std::string records_;  // from the first record after the header on
    std::uint32_t recordCount_ = 0;
    std::vector<bool> handleInUse_{true};  // index 0 is the metafile itself
    std::vector<int> penWidthOf_{0};  // by handle index; the bounds grow by half a pen
    struct DcState {
        std::optional<QRect> clip;
        int penWidth = 1;
    };
    DcState state_;
    std::vector<DcState> savedStates_;
    QRect bounds_;
    QPoint penPosition_;
};

}  // namespace pagecast
