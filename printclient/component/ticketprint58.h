#pragma once

#include <QString>
#include <QtGlobal>

namespace printclient {
class MessageBox;
}

namespace ticketprint {

class SharedPrinter;

// The methods of one `ticketprint58` object. Lengths are tenths of a millimetre, made printer
// pixels with the horizontal resolution for x and widths and the vertical one for y. Each
// method answers an empty text on success, else the error message a page script sees.
class Ticketprint58 {
public:
    Ticketprint58(SharedPrinter &printer, printclient::MessageBox &messageBox);
    ~Ticketprint58();
    Ticketprint58(const Ticketprint58 &) = delete;
    Ticketprint58 &operator=(const Ticketprint58 &) = delete;

    QString linewrite(const QString &str);
    QString setuppage(int width, int height);
    QString startprint();
    QString newpage();
    QString endprint();
    QString lt(int Startx, int Starty, int endx, int endy, int linestyle, int linewidth);
    // `width` and `height` in millimetres. The box showing the paper values appears only with
    // TICKETPRINT_DEBUG=1: it waits for a click, which nobody gives on an unattended page.
    QString initprinter(bool custpaper, int orient, int width, int height, int *Param1);
    QString setfont(const QString &fontname, int fontsize, int fontcolor, int fontth);
    QString wr(int x, int y, const QString &text);
    QString ww(int x, int y, int x1, int y1, const QString &text, int ha, int wa);
    QString ta(int x1, int y1, int x2, int y2, int w, int s);
    QString gr(int x1, int y1, int x2, int y2, int rows, int cols, const QString &colsw, int w,
               int s);
    QString dg(const QString &url, int x, int y, int debug);

    bool customPaper() const { return customPaper_; }
    qint64 paperWidth() const { return paperWidth_; }
    qint64 paperHeight() const { return paperHeight_; }

private:
    void setPen(int width, int style);

    SharedPrinter &printer_;
    printclient::MessageBox &messageBox_;
    bool customPaper_ = false;
    qint64 paperWidth_ = 0;
    qint64 paperHeight_ = 0;
};

inline constexpr char kDebugVariable[] = "TICKETPRINT_DEBUG";

}  // namespace ticketprint
