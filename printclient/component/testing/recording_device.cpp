/*
 * Implements a paint device whose engine, instead of rasterizing, appends one Drawn entry to the
 * device's list for each primitive. The engine keeps the pen, brush, font and transform from
 * QPainter's state updates and maps every primitive through that transform, so entries hold device
 * pixels. Polygons become one line per edge, and paths and images keep only their bounding
 * rectangles. The device reports its size and resolution from its constructor, so fonts and
 * metrics on a painter over it come out as on a printer of that resolution.
 */
#include "printclient/component/testing/recording_device.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

namespace ticketprint::testing {

class RecordingEngine final : public QPaintEngine {
public:
    // Claiming all features lets QPainter hand primitives, pens and transforms straight to this
    // engine instead of emulating them.
    explicit RecordingEngine(RecordingDevice &device)
        : QPaintEngine(QPaintEngine::AllFeatures), device_(device)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only these four parts of the state are tracked; the clip is read back from the painter when
    // an entry is recorded.
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyPen)
            pen_ = state.pen();
        if (state.state() & DirtyBrush)
            brush_ = state.brush();
        if (state.state() & DirtyFont)
            font_ = state.font();
        if (state.state() & DirtyTransform)
            transform_ = state.transform();
    }

    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            record(Drawn::Kind::Line).line = transform_.map(lines[i]);
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            record(Drawn::Kind::Line).line = transform_.map(QLineF(lines[i]));
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            record(Drawn::Kind::Rect).rect = transform_.mapRect(rects[i]);
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            record(Drawn::Kind::Rect).rect = transform_.mapRect(QRectF(rects[i]));
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        // For points A, B and C, polyline mode yields AB and BC. The other modes add the closing
        // edge CA, but only for three or more points, so two points give one line.
        for (int i = 1; i < count; ++i)
            record(Drawn::Kind::Line).line = transform_.map(QLineF(points[i - 1], points[i]));
        if (mode != PolylineMode && count > 2)
            record(Drawn::Kind::Line).line = transform_.map(QLineF(points[count - 1], points[0]));
    }
    void drawPolygon(const QPoint *points, int count, PolygonDrawMode mode) override
    {
        // The integer overload converts its points and reuses the floating-point path.
        std::vector<QPointF> converted(points, points + count);
        drawPolygon(converted.data(), count, mode);
    }
    void drawPath(const QPainterPath &path) override
    {
        // Only the bounds of the mapped path are kept, not its shape.
        record(Drawn::Kind::Path).rect = transform_.map(path).boundingRect();
    }
    void drawTextItem(const QPointF &point, const QTextItem &item) override
    {
        Drawn &drawn = record(Drawn::Kind::Text);
        drawn.baseline = transform_.map(point);
        drawn.text = item.text();
        drawn.font = item.font();
    }
    void drawPixmap(const QRectF &target, const QPixmap &, const QRectF &) override
    {
        record(Drawn::Kind::Image).rect = transform_.mapRect(target);
    }
    void drawImage(const QRectF &target, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override
    {
        record(Drawn::Kind::Image).rect = transform_.mapRect(target);
    }

private:
    Drawn &record(Drawn::Kind kind)
    {
        // Each entry takes the pen, brush and font current at the call; the caller fills in the
        // geometry fields afterwards.
        Drawn drawn{kind, {}, {}, {}, {}, pen_, brush_, font_, std::nullopt};
        // clipBoundingRect is in the painter's logical coordinates, so it is mapped through the
        // painter's transform to match the device pixels of the primitives.
        if (painter() && painter()->hasClipping())
            drawn.clip = painter()->transform().mapRect(painter()->clipBoundingRect());
        device_.drawn_.push_back(std::move(drawn));
        // The reference to the vector's last element stays valid only until the next push_back;
        // every caller writes through it at once.
        return device_.drawn_.back();
    }

    RecordingDevice &device_;
    QPen pen_;
    QBrush brush_;
    QFont font_;
    QTransform transform_;
};

RecordingDevice::RecordingDevice(QSize pixels, int dpiX, int dpiY)
    : pixels_(pixels), dpiX_(dpiX), dpiY_(dpiY), engine_(std::make_unique<RecordingEngine>(*this))
{
}

RecordingDevice::~RecordingDevice() = default;

QPaintEngine *RecordingDevice::paintEngine() const
{
    return engine_.get();
}

int RecordingDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return pixels_.width();
    case PdmHeight:
        return pixels_.height();
    case PdmWidthMM:
        // Millimetres follow from pixels and dpi: 2000 pixels at 100 dpi give 2000 × 25.4 / 100 =
        // 508.
        return qRound(pixels_.width() * 25.4 / dpiX_);
    case PdmHeightMM:
        return qRound(pixels_.height() * 25.4 / dpiY_);
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return dpiX_;
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return dpiY_;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return 0x7FFFFFFF;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

}  // namespace ticketprint::testing
