/*
 * Prints a committed sale's receipt, with the output mode taken from the settings. The mode
 * decides whether nothing happens, raw text goes to a port, or the receipt is drawn on a printer.
 * For raw and drawn output the sale is read back first, and a DatabaseError from that read becomes
 * a failed outcome carrying its message.
 */
#include "terminal/printing/receipts/sale_receipt_printing.h"

#include "terminal/printing/printer_job.h"
#include "terminal/printing/raw_text_job.h"
#include "terminal/printing/receipts/receipt_bitmaps.h"
#include "terminal/printing/receipts/receipt_fields_p.h"
#include "terminal/printing/receipts/receipt_layout.h"
#include "terminal/printing/receipts/sale_receipt_reading.h"
#include "terminal/session/database_error.h"

PrintOutcome PrintSaleReceipt(Tdm &dm, const PrintSettings &settings, const Clock &localClock,
                              PrintDevices &devices, bool memberSale, const SaleReceiptTexts &texts)
{
    const OutputMode mode = outputModeOf(settings);
    // This returns before any read, so in this mode even a broken store answers done.
    if (mode == OutputMode::Nothing)
        return PrintOutcome::done();

    // The receipt is stamped with the local clock before the read, and its sale part stays empty
    // until ReadCommittedSale fills it.
    SaleReceipt receipt{texts, localClock.now(), memberSale, {}};
    try {
        receipt.sale = ReadCommittedSale(dm, texts.saleNumber);
    } catch (const DatabaseError &e) {
        // The tests expect message() to begin with 打印失败： ahead of this text.
        return PrintOutcome::failed(QStringLiteral("读取销售小票失败（%1）").arg(e.message));
    }

    if (mode == OutputMode::RawText)
        return PrintRawText(devices, settings, RawSaleReceipt(receipt));

    // Loaded before the job begins, so a missing bitmap sends the printer nothing.
    QString error;
    const std::optional<ReceiptBitmaps> bitmaps =
        LoadReceiptBitmaps(settings.programFolder, &error);
    if (!bitmaps)
        return PrintOutcome::failed(error);
    return PrintOnPrinter(devices, settings.Printername, receipts::kPaper,
                          [&](PrinterCanvas &canvas) {
                              DrawSaleReceipt(canvas, receipt, *bitmaps);
                              return PrintOutcome::done();
                          });
}
