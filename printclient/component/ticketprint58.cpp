/*
 * Carries out the ticketprint58 methods on a SharedPrinter that several objects share. Each
 * printing method takes the printer's lock. Pen and font settings live on the shared printer, so
 * they carry from one call, and one object, to the next. Drawing happens only while a job supplies
 * a painter: outside a job, drawing methods still update the settings and answer success.
 * Coordinates in tenths of a millimetre become pixels through the target's current horizontal and
 * vertical resolutions.
 */
#include "printclient/component/ticketprint58.h"

#include "printclient/common/color_ref.h"
#include "printclient/common/message_box.h"
#include "printclient/component/grid.h"
#include "printclient/component/line_channel.h"
#include "printclient/component/picture/page_picture.h"
#include "printclient/component/pixels.h"
#include "printclient/component/shared_printer.h"

#include <QPainter>

namespace ticketprint {

namespace {

bool debugSwitchOn()
{
    // Only the exact value "1" turns the switch on. "yes" or an empty value leave it off.
    return qEnvironmentVariable(kDebugVariable) == u"1";
}

// Reads both resolutions once, when it is built. x and widths use the horizontal resolution, y
// uses the vertical one.
class Pixels {
public:
    explicit Pixels(const PrintTarget &target) : dpiX_(target.dpiX()), dpiY_(target.dpiY()) {}
    int x(long long tenths) const { return toPixels(tenths, dpiX_); }
    int y(long long tenths) const { return toPixels(tenths, dpiY_); }
    QPoint point(long long x, long long y) const { return {this->x(x), this->y(y)}; }

private:
    int dpiX_;
    int dpiY_;
};

}  // namespace

Ticketprint58::Ticketprint58(SharedPrinter &printer, printclient::MessageBox &messageBox)
    : printer_(printer), messageBox_(messageBox)
{
}

// Under the lock, the shared printer drops this object's unfinished job. A job that belongs to
// another object runs on.
Ticketprint58::~Ticketprint58()
{
    const auto lock = printer_.lock();
    printer_.abandonJobOf(this);
}

QString Ticketprint58::linewrite(const QString &str)
{
    return writeLine(str);
}

// The paper size is left as it is. Only initprinter sets the paper.
QString Ticketprint58::setuppage(int, int)
{
    return {};
}

QString Ticketprint58::startprint()
{
    const auto lock = printer_.lock();
    // Passes this object, so the printer records who owns the job. That owner is what the
    // destructor's abandonJobOf looks for.
    return printer_.beginJob(this);
}

QString Ticketprint58::newpage()
{
    const auto lock = printer_.lock();
    return printer_.newPage();
}

QString Ticketprint58::endprint()
{
    const auto lock = printer_.lock();
    return printer_.endJob();
}

// A negative width leaves the current pen width, but the style is always stored.
void Ticketprint58::setPen(int width, int style)
{
    if (width >= 0)
        printer_.pen.width = width;
    printer_.pen.styleCode = style;
}

QString Ticketprint58::lt(int Startx, int Starty, int endx, int endy, int linestyle, int linewidth)
{
    const auto lock = printer_.lock();
    // Runs before the painter check, so the pen setting sticks even when no job is printing.
    setPen(linewidth, linestyle);
    if (QPainter *painter = printer_.painter()) {
        const Pixels pixels(printer_.target());
        painter->setPen(printer_.pen.pen());
        painter->drawLine(pixels.point(Startx, Starty), pixels.point(endx, endy));
    }
    return {};
}

QString Ticketprint58::initprinter(bool custpaper, int orient, int width, int height, int *Param1)
{
    const auto lock = printer_.lock();
    // The flag and sizes are stored before the target is asked, so they stay even when
    // setCustomPaper fails. Then Param1 stays unwritten. For example, 80 mm becomes 800 tenths.
    customPaper_ = custpaper;
    paperWidth_ = qint64(width) * 10;
    paperHeight_ = qint64(height) * 10;
    if (custpaper) {
        const QString error = printer_.target().setCustomPaper(
            orient == 0 ? QPageLayout::Portrait : QPageLayout::Landscape, paperWidth_, paperHeight_);
        if (!error.isEmpty())
            return error;
        // The box is shown only after the target has accepted the paper.
        if (debugSwitchOn()) {
            messageBox_.show(QStringLiteral(" o %1 w %2 h %3").arg(orient).arg(paperWidth_).arg(paperHeight_),
                             QString());
        }
    }
    *Param1 = 0;
    return {};
}

QString Ticketprint58::setfont(const QString &fontname, int fontsize, int fontcolor, int fontth)
{
    const auto lock = printer_.lock();
    FontSetting &font = printer_.font;
    font.family = fontname;
    // No point size below 1 exists; such a size leaves the current one.
    if (fontsize > 0)
        font.pointSize = fontsize;
    // The integer's bits are reinterpreted as unsigned before they become a colour.
    font.color = printclient::colorFromRef(static_cast<std::uint32_t>(fontcolor));
    font.styleCode = fontth;
    return {};
}

// y is the top of the text. The baseline is set one font ascent below it.
QString Ticketprint58::wr(int x, int y, const QString &text)
{
    const auto lock = printer_.lock();
    QPainter *painter = printer_.painter();
    // Without a job there is nothing to draw on, and the call still succeeds.
    if (!painter)
        return {};
    const Pixels pixels(printer_.target());
    painter->setFont(printer_.font.font());
    painter->setPen(printer_.font.color);
    const QPoint corner = pixels.point(x, y);
    painter->drawText(QPointF(corner.x(), corner.y() + painter->fontMetrics().ascent()), text);
    return {};
}

QString Ticketprint58::ww(int x, int y, int x1, int y1, const QString &text, int, int)
{
    const auto lock = printer_.lock();
    QPainter *painter = printer_.painter();
    if (!painter)
        return {};
    const Pixels pixels(printer_.target());
    const QPoint corner = pixels.point(x, y);
    const QPoint farCorner = pixels.point(x1, y1);
    // The far corner minus the near corner gives the size. A far corner left of or above the near
    // one makes the box empty, and nothing is drawn.
    const QRect box(corner, QSize(farCorner.x() - corner.x(), farCorner.y() - corner.y()));
    if (box.isEmpty())
        return {};
    // save and restore keep this call's clip, font and pen from reaching later drawing on the same
    // painter.
    painter->save();
    // The box is painted white first, so the text covers whatever was drawn there. The clip then
    // cuts off text that runs past the box.
    painter->fillRect(box, Qt::white);
    painter->setClipRect(box);
    painter->setFont(printer_.font.font());
    painter->setPen(printer_.font.color);
    painter->drawText(QPointF(corner.x(), corner.y() + painter->fontMetrics().ascent()), text);
    painter->restore();
    return {};
}

QString Ticketprint58::ta(int x1, int y1, int x2, int y2, int w, int s)
{
    const auto lock = printer_.lock();
    setPen(w, s);
    if (QPainter *painter = printer_.painter()) {
        const Pixels pixels(printer_.target());
        // Five points, returning to the first, close the rectangle outline.
        const QPoint outline[] = {pixels.point(x1, y1), pixels.point(x2, y1), pixels.point(x2, y2),
                                  pixels.point(x1, y2), pixels.point(x1, y1)};
        painter->setPen(printer_.pen.pen());
        painter->drawPolyline(outline, std::size(outline));
    }
    return {};
}

QString Ticketprint58::gr(int x1, int y1, int x2, int y2, int rows, int cols, const QString &colsw,
                          int w, int s)
{
    const auto lock = printer_.lock();
    // colsw is parsed before the pen or painter is checked, so the grid is built even when nothing
    // will be drawn.
    const GridSpec grid{x1, y1, x2, y2, rows, cols, parseColumnWidths(colsw)};
    setPen(w, s);
    QPainter *painter = printer_.painter();
    if (!painter)
        return {};
    const Pixels pixels(printer_.target());
    painter->setPen(printer_.pen.pen());
    // Each line is given in tenths. Its two ends are converted on their own axes.
    forEachGridLine(grid, [&](const TenthsLine &line) {
        painter->drawLine(pixels.point(line.x1, line.y1), pixels.point(line.x2, line.y2));
    });
    return {};
}

QString Ticketprint58::dg(const QString &url, int x, int y, int debug)
{
    const auto lock = printer_.lock();
    const int dpiX = printer_.target().dpiX();
    PagePictureRequest request;
    request.url = url;
    request.x = x;
    request.y = y;
    request.debug = debug;
    // The page is as high as the paper, measured on the horizontal scale like its width.
    request.paperPixels = QSize(toPixels(paperWidth_, dpiX), toPixels(paperHeight_, dpiX));
    return drawPagePicture(printer_.painter(), request,
                           [this](const QString &text, const QString &caption) {
                               messageBox_.show(text, caption);
                           });
}

}  // namespace ticketprint
