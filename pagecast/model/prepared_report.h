#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// What the band engine hands to the exports: finished pages of positioned items.
// Coordinates are pixels at 96 per inch from the page's top-left corner (margins included).
namespace pagecast {

using Bgr = std::uint32_t;  // colour as the layouts store it: 0x00BBGGRR

struct FontSpec {
    QString name;
    int heightPx = 13;  // character height in pixels (the layout's -Font.Height)
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Bgr color = 0;
    int charset = 134;  // GB2312_CHARSET
};

enum class HAlign { Left, Right, Center, Justify };
enum class VAlign { Top, Bottom, Center };

struct FrameSpec {
    enum Side : unsigned { Left = 1, Right = 2, Top = 4, Bottom = 8 };
    unsigned sides = 0;
    Bgr color = 0;
    double width = 1;
};

// Text already broken into lines by the engine; the exports place lines top-down.
struct TextItem {
    QRectF rect;
    QStringList lines;
    FontSpec font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    double lineSpacingPx = 2;
    double gapXPx = 2;  // inner margins the lines were broken for
    double gapYPx = 1;
    FrameSpec frame;
    std::optional<Bgr> fill;
    // Whole text as the spreadsheet export writes it (CR LF pairs still inside).
    QString cellText;
};

struct LineItem {
    QPointF from;
    QPointF to;
    Bgr color = 0;
    double width = 1;
};

struct ShapeItem {
    enum class Kind { Rectangle, RoundRectangle, Ellipse, Triangle, Diamond };
    QRectF rect;
    Kind kind = Kind::Rectangle;
    Bgr penColor = 0;
    double penWidth = 1;
    std::optional<Bgr> fill;
};

struct PictureItem {
    QRectF rect;
    QImage image;
    FrameSpec frame;
};

using PageItem = std::variant<TextItem, LineItem, ShapeItem, PictureItem>;

struct PreparedPage {
    double widthMm = 210;
    double heightMm = 297;
    bool landscape = false;
    std::vector<PageItem> items;  // in drawing order; not-printable objects already left out
};

struct PreparedReport {
    std::vector<PreparedPage> pages;
};

}  // namespace pagecast
