#include "printclient/fuzz/picture_page.h"

#include "printclient/component/picture/metafile_player.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>

namespace ticketprint::fuzzing {

namespace {

// Small enough to keep every input quick, large enough that stretching still scales.
constexpr int kPageSide = 64;

bool allWhite(const QImage &page)
{
    for (int y = 0; y < page.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            if (line[x] != qRgb(255, 255, 255))
                return false;
    }
    return true;
}

}  // namespace

void startApplication()
{
    static int argc = 1;
    static char name[] = "fuzz_picture";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(argc, argv);
    // Odd fonts and painter states make Qt warn on many inputs.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // The font database loads on first use; that is not an input's doing.
    QImage warm(kPageSide, kPageSide, QImage::Format_RGB32);
    QPainter painter(&warm);
    painter.drawText(QPointF(0, 20), QStringLiteral("Ticket 小票"));
}

void playOntoPage(QByteArrayView picture)
{
    const QString checked = playMetafile(nullptr, picture, QRect(0, 0, kPageSide, kPageSide));
    QImage page(kPageSide, kPageSide, QImage::Format_RGB32);
    page.fill(Qt::white);
    QString played;
    {
        QPainter painter(&page);
        played = playMetafile(&painter, picture, QRect(4, 4, kPageSide - 8, kPageSide - 8));
    }
    if (played != checked || (!played.isEmpty() && !allWhite(page)))
        std::abort();
}

}  // namespace ticketprint::fuzzing
