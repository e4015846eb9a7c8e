/*
 * Declares the callable that a decoder feeds with each decoded command, as playMetafile passes it
 * by reference for the drawing pass. One private apply overload exists for each command kind. The
 * current drawing settings live in one State record, and SaveDc and RestoreDc have a stack of
 * these records to work with. Copying is deleted because the player holds a reference to the
 * painter along with its own object table.
 */
#pragma once

#include "printclient/component/picture/gdi_command.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>
#include <QRect>
#include <QTransform>

#include <variant>
#include <vector>

class QPainter;

// Draws a picture's commands with a painter, its frame stretched onto the target, starting from
// a fresh device context's settings. The painter is left as it was found.
namespace ticketprint::gdi {

class GdiPlayer {
public:
    GdiPlayer(QPainter &painter, const MetafileHeader &header, const QRect &target);
    ~GdiPlayer();
    GdiPlayer(const GdiPlayer &) = delete;
    GdiPlayer &operator=(const GdiPlayer &) = delete;

    void operator()(const Command &command);

private:
    // QFont has no field for a charset, so the charset byte given at font creation is carried
    // beside it.
    struct FontObject {
        QFont font;
        std::uint8_t charset = 0;
    };
    using Object = std::variant<std::monostate, QPen, QBrush, FontObject>;
    struct State {
        QPen pen;
        QBrush brush;
        FontObject font;
        QColor textColor;
        QColor bkColor;
        bool opaque = true;
        std::uint32_t align = 0;
        QRectF window;
        QPointF position;
    };

    void apply(const CreateObject &c);
    void apply(const SelectObject &c);
    void apply(const DeleteObject &c);
    void apply(const SetBkMode &c);
    void apply(const SetBkColor &c);
    void apply(const SetTextColor &c);
    void apply(const SetTextAlign &c);
    void apply(const SetWindow &c);
    void apply(const MoveTo &c);
    void apply(const LineTo &c);
    void apply(const Shape &c);
    void apply(const Poly &c);
    void apply(const Text &c);
    void apply(const Bitmap &c);
    void apply(const IntersectClip &c);
    void apply(const SaveDc &c);
    void apply(const RestoreDc &c);

    void mapWindow();
    void useShapeTools();
    void restoreTo(qsizetype depth);

    QPainter &painter_;
    const QRect target_;
    const QTransform deviceTransform_;
    // The objects made by CreateObject, which SelectObject and DeleteObject refer to; a
    // std::monostate entry holds no pen, brush or font.
    std::vector<Object> objects_;
    State state_;
    // Copies of State pushed by saves, which restoreTo pops back to a given depth.
    std::vector<State> saved_;
    qsizetype unkeptSaves_ = 0;  // saves beyond the deepest kept one
};

}  // namespace ticketprint::gdi
