// A system printer: a private CUPS scheduler with a queue that turns each job into a PDF file.
// The receipt is drawn through the system's devices (QPrinter on CUPS), and the PDF must hold
// the receipt's lines. The PDF and pictures of it are kept in the build folder (artefacts/).
#include "terminal/printing/receipts/sale_receipt_printing.h"
#include "common/testing/system_tools.h"
#include "terminal/printing/receipts/tests/receipt_fixture.h"

#include "terminal/printing/system_print_devices.h"

#include "common/testing/private_cups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QRectF>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

// libcups (2.4) never frees some strings of a printer's PPD cache, which Qt has it build.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:_ppdCacheCreateWithPPD\n";
}

namespace {

const QString kGenericPdfPrinter =
    QStringLiteral("/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd");
constexpr int kJobWaitMs = 60000;

// pdftotext lays text out by position: compare lines with their blanks squeezed.
QString squeezed(const QString &line)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return QString(line).replace(blanks, QStringLiteral(" ")).trimmed();
}

QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    process.waitForFinished(kJobWaitMs);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Where the words lie on the first page, in points from its top-left corner.
QRectF wordsArea(const QString &pdftotext, const QString &pdf)
{
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)")re"));
    QRectF area;
    const QString boxes = runTool(pdftotext, {QStringLiteral("-bbox"), QStringLiteral("-l"),
                                              QStringLiteral("1"), pdf, QStringLiteral("-")});
    for (auto m = word.globalMatch(boxes); m.hasNext();) {
        const auto box = m.next();
        area |= QRectF(QPointF(box.captured(1).toDouble(), box.captured(2).toDouble()),
                       QPointF(box.captured(3).toDouble(), box.captured(4).toDouble()));
    }
    return area;
}

// Pictures of the printed page: the whole page, and the receipt on it enlarged to some 600
// pixels across, whatever the queue's filters made of the paper size.
void keepPictures(const QString &pdftotext, const QString &pdftoppm, const QString &pdf,
                  const QString &folder)
{
    runTool(pdftoppm,
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
             QStringLiteral("-singlefile"), pdf, folder + QStringLiteral("/sale_receipt_page")});
    const QRectF area = wordsArea(pdftotext, pdf);
    if (area.isEmpty())
        return;
    const double dpi = 560 * 72 / area.width();
    const QRect pixels = QRectF(area.topLeft() * dpi / 72, area.size() * dpi / 72)
                             .toAlignedRect()
                             .adjusted(-20, -20, 20, 20);
    runTool(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi, 'f', 1),
                       QStringLiteral("-x"), QString::number(std::max(0, pixels.x())),
                       QStringLiteral("-y"), QString::number(std::max(0, pixels.y())),
                       QStringLiteral("-W"), QString::number(pixels.width()), QStringLiteral("-H"),
                       QString::number(pixels.height()), QStringLiteral("-singlefile"), pdf,
                       folder + QStringLiteral("/sale_receipt")});
}

TEST_F(ReceiptTest, SystemPrinterGetsTheDrawnReceiptThroughCups)
{
    const QString cupsd = findSystemTool({QStringLiteral("cupsd")});
    const QString lpadmin = findSystemTool({QStringLiteral("lpadmin")});
    const QString lpstat = findSystemTool({QStringLiteral("lpstat")});
    const QString pdftotext = findSystemTool({QStringLiteral("pdftotext")});
    const QString pdftoppm = findSystemTool({QStringLiteral("pdftoppm")});
    REQUIRE_SYSTEM_TOOL(!cupsd.isEmpty() && !lpadmin.isEmpty() && !lpstat.isEmpty(),
                 "CUPS (cupsd, lpadmin, lpstat)");
    REQUIRE_SYSTEM_TOOL(QFile::exists(kGenericPdfPrinter), "cups-filters' generic PDF printer");
    REQUIRE_SYSTEM_TOOL(!pdftotext.isEmpty() && !pdftoppm.isEmpty(), "poppler-utils");

    openStore();
    QTemporaryDir spool;
    ASSERT_TRUE(spool.isValid());
    PrivateCups cups(cupsd, lpadmin, spool.path());
    QString why;
    ASSERT_TRUE(cups.start(&why)) << why.toStdString();
    const QString pdf = spool.filePath(QStringLiteral("receipt.pdf"));
    ASSERT_TRUE(cups.addPdfQueue(QStringLiteral("Receipts"), kGenericPdfPrinter, pdf, &why))
        << why.toStdString();
    qputenv("CUPS_SERVER", QFile::encodeName(cups.server()));

    SystemPrintDevices devices(dir.path());
    ASSERT_TRUE(devices.printerNames().contains(QStringLiteral("Receipts")));
    const PrintOutcome outcome =
        PrintSaleReceipt(*dm, settings(QStringLiteral("1"), QString(), QStringLiteral("receipts")),
                         localClock, devices, true, texts());
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();

    const QDeadlineTimer deadline(kJobWaitMs);
    while (cups.run(lpstat, {QStringLiteral("-W"), QStringLiteral("completed"),
                             QStringLiteral("-o"), QStringLiteral("Receipts")})
               .isEmpty()) {
        ASSERT_FALSE(deadline.hasExpired()) << "the job did not complete\n"
                                            << cups.logTail().toStdString();
        QThread::msleep(100);
    }
    ASSERT_GT(QFileInfo(pdf).size(), 0) << cups.logTail().toStdString();

    const QString artefacts = QStringLiteral(RECEIPT_ARTEFACT_DIR);
    QDir().mkpath(artefacts);
    const QString keptPdf = artefacts + QStringLiteral("/sale_receipt.pdf");
    QFile::remove(keptPdf);
    ASSERT_TRUE(QFile::copy(pdf, keptPdf));

    QStringList printed;
    for (const QString &line :
         runTool(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(u'\n'))
        printed << squeezed(line);
    for (const QString &line : expectedLines(QStringLiteral("member_drawn.txt")))
        EXPECT_TRUE(printed.contains(squeezed(line))) << line.toStdString() << "\nin\n"
                                                      << printed.join(u'\n').toStdString();

    keepPictures(pdftotext, pdftoppm, pdf, artefacts);
    EXPECT_GT(QFileInfo(artefacts + QStringLiteral("/sale_receipt.png")).size(), 0);
}

}  // namespace
