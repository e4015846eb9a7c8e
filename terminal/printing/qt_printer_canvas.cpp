/*
 * Implements the printer canvas twice: with a QPainter on an owned QPrinter, and as a placeholder
 * that draws nothing. The QPainter canvas keeps its font in font_, so font changes made before
 * BeginDoc reach the painter when the document begins. Drawing calls outside a begun document are
 * ignored. Both canvases measure text with the same font, so layouts can space lines even with no
 * printer.
 */
#include "terminal/printing/qt_printer_canvas.h"

#include <QFontMetrics>

namespace {

int heightIn(const QFontMetrics &metrics, const QString &text)
{
    return metrics.size(Qt::TextSingleLine, text).height();
}

}  // namespace

QtPrinterCanvas::QtPrinterCanvas(std::unique_ptr<QPrinter> printer)
    : printer_(std::move(printer))
    , font_(kCanvasDefaultFamily)
{
}

QtPrinterCanvas::~QtPrinterCanvas()
{
    if (painter_.isActive())
        painter_.end();
}

bool QtPrinterCanvas::BeginDoc(QString *error)
{
    if (!painter_.begin(printer_.get())) {
        if (error)
            *error = QStringLiteral("打印机 %1 无法开始打印").arg(printer_->printerName());
        return false;
    }
    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    return true;
}

void QtPrinterCanvas::setFont(const QString &family, int pointSize)
{
    font_.setFamily(family);
    setFontSize(pointSize);
}

void QtPrinterCanvas::setFontSize(int pointSize)
{
    font_.setPointSize(pointSize);
    if (painter_.isActive())
        painter_.setFont(font_);
}

int QtPrinterCanvas::TextHeight(const QString &text)
{
    // Metrics are taken on the printer device, so the height is in the same device units the
    // painter draws in.
    return heightIn(QFontMetrics(font_, printer_.get()), text);
}

void QtPrinterCanvas::TextOut(int x, int y, const QString &text)
{
    if (painter_.isActive())
        painter_.drawText(x, y + painter_.fontMetrics().ascent(), text);
}

void QtPrinterCanvas::Draw(int x, int y, const QImage &bitmap)
{
    if (painter_.isActive())
        painter_.drawImage(QPoint(x, y), bitmap);
}

bool QtPrinterCanvas::EndDoc(QString *error)
{
    // A document never begun, or already ended, counts as ended cleanly.
    if (!painter_.isActive())
        return true;
    // A painter that ends without complaint can still leave the printer in its error state, and
    // that fails too.
    if (!painter_.end() || printer_->printerState() == QPrinter::Error) {
        if (error)
            *error = QStringLiteral("打印机 %1 打印出错").arg(printer_->printerName());
        return false;
    }
    return true;
}

void QtPrinterCanvas::Abort()
{
    printer_->abort();
    if (painter_.isActive())
        painter_.end();
}

PlaceholderCanvas::PlaceholderCanvas() : font_(kCanvasDefaultFamily) {}

void PlaceholderCanvas::setFont(const QString &family, int pointSize)
{
    font_.setFamily(family);
    font_.setPointSize(pointSize);
}

void PlaceholderCanvas::setFontSize(int pointSize)
{
    font_.setPointSize(pointSize);
}

int PlaceholderCanvas::TextHeight(const QString &text)
{
    return heightIn(QFontMetrics(font_), text);
}
