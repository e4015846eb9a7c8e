#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

// What the records of both metafile formats come down to, already checked against the bytes
// they came from: the decoders produce these, the player draws them.
namespace ticketprint::gdi {

using ColorRef = std::uint32_t;  // 0x00BBGGRR

// Handles with this bit name stock objects (white brush, black pen, ...) by their index.
constexpr std::uint32_t kStockObject = 0x80000000;

struct Pen {
    std::uint32_t style = 0;  // low nibble: solid, dash, dot, dash-dot, dash-dot-dot, null, inside frame
    double width = 0;         // logical units; 0 is one device pixel
    ColorRef color = 0;
};

struct Brush {
    std::uint32_t style = 0;  // solid, null, hatched
    ColorRef color = 0;
    std::uint32_t hatch = 0;
};

struct Font {
    double height = 0;  // negative: character height; positive: cell height; 0: default
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint8_t charset = 0;
    QString face;
};

// An object the player does not draw with (palette, region, pattern) still takes its slot.
struct Unused {};

struct CreateObject {
    std::uint32_t slot = 0;
    std::variant<Unused, Pen, Brush, Font> object;
};
struct SelectObject {
    std::uint32_t handle = 0;  // a slot, or kStockObject | stock index
};
struct DeleteObject {
    std::uint32_t slot = 0;
};

struct SetBkMode {
    bool opaque = false;
};
struct SetBkColor {
    ColorRef color = 0;
};
struct SetTextColor {
    ColorRef color = 0;
};
struct SetTextAlign {
    std::uint32_t align = 0;
};
// The logical area that maps onto the target, moved or resized (placeable metafiles).
struct SetWindow {
    std::optional<QPointF> origin;
    std::optional<QSizeF> extent;
};

struct MoveTo {
    QPointF point;
};
struct LineTo {
    QPointF point;
};
// A box as the records give it: right and bottom one past the last pixel.
struct Shape {
    enum class Kind { Rectangle, Ellipse, RoundRect };
    Kind kind = Kind::Rectangle;
    QRectF box;
    QSizeF corner;
};
struct Poly {
    std::vector<QPointF> points;
    bool closed = false;
};

struct Text {
    static constexpr std::uint32_t kOpaque = 0x2;
    static constexpr std::uint32_t kClipped = 0x4;
    QPointF reference;
    QString text;              // wide text, or
    QByteArray ansi;           // bytes in the selected font's character set
    std::vector<double> advances;  // per UTF-16 unit (wide) or per byte (ansi); may be empty
    std::uint32_t options = 0;
    QRectF box;                // for kOpaque and kClipped
};

// Uncompressed 24- or 32-bit rows straight from the record; the bytes stay in the picture.
struct Bitmap {
    QRectF target;
    QRectF source;  // in the bitmap, origin at its top-left corner
    QByteArrayView bits;
    int width = 0;
    int height = 0;
    int bitCount = 24;
    qsizetype stride = 0;
    bool bottomUp = true;
};

struct IntersectClip {
    QRectF box;
};
struct SaveDc {};
// Negative: that many saved states back; positive: the state of that numbered save.
struct RestoreDc {
    int which = -1;
};

using Command = std::variant<CreateObject, SelectObject, DeleteObject, SetBkMode, SetBkColor,
                             SetTextColor, SetTextAlign, SetWindow, MoveTo, LineTo, Shape, Poly,
                             Text, Bitmap, IntersectClip, SaveDc, RestoreDc>;
using CommandSink = std::function<void(const Command &)>;

struct MetafileHeader {
    QRectF frame;               // the logical area that maps onto the target
    std::uint32_t objectSlots = 0;
};

}  // namespace ticketprint::gdi
