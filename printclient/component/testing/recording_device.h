#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// A paint device that remembers what was drawn on it, in device pixels after the painter's
// transform, so tests compare exact coordinates.
namespace ticketprint::testing {

struct Drawn {
    enum class Kind { Line, Rect, Text, Image, Path };
    Kind kind;
    QLineF line;      // Line
    QRectF rect;      // Rect, Image, Path: the bounds
    QPointF baseline; // Text: the left end of the baseline
    QString text;
    QPen pen;
    QBrush brush;
    QFont font;
    std::optional<QRectF> clip;
};

class RecordingEngine;

class RecordingDevice final : public QPaintDevice {
public:
    RecordingDevice(QSize pixels, int dpiX, int dpiY);
    ~RecordingDevice() override;

    QPaintEngine *paintEngine() const override;

    const std::vector<Drawn> &drawn() const { return drawn_; }
    void clear() { drawn_.clear(); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class RecordingEngine;

    QSize pixels_;
    int dpiX_;
    int dpiY_;
    std::vector<Drawn> drawn_;
    std::unique_ptr<RecordingEngine> engine_;
};

}  // namespace ticketprint::testing
