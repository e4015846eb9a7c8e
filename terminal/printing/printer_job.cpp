/*
 * Runs one printer job: it chooses the printer, opens its canvas, lets the callback draw, then
 * ends or aborts the document, turning each failure into a PrintOutcome.
 */
#include "terminal/printing/printer_job.h"

#include "terminal/printing/printer_selection.h"

#include <memory>

PrintOutcome PrintOnPrinter(PrintDevices &devices, const QString &Printername, PaperSize paper,
                            const DrawPrintout &draw)
{
    const QString printer = SelectPrinter(devices.printerNames(), Printername,
                                          devices.defaultPrinterName());
    const std::unique_ptr<PrinterCanvas> canvas =
        devices.OpenPrinter(printer, QSize(paper.width * 10, paper.height * 10));
    QString error;
    // A missing canvas, or a BeginDoc failure without a reason, gets a message naming the chosen
    // printer.
    if (!canvas || !canvas->BeginDoc(&error))
        return PrintOutcome::failed(error.isEmpty()
                                        ? QStringLiteral("打印机 %1 无法开始打印").arg(printer)
                                        : error);
    const PrintOutcome drawn = draw(*canvas);
    // A failed drawing aborts the document and passes on the callback's own outcome.
    if (!drawn.ok()) {
        canvas->Abort();
        return drawn;
    }
    // EndDoc's reason is passed on as it came.
    if (!canvas->EndDoc(&error))
        return PrintOutcome::failed(error);
    return PrintOutcome::done();
}
