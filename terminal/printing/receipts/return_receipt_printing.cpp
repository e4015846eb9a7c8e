/*
 * Prints a committed return's receipt: it chooses the output mode, takes the local time, reads the
 * rows back, then hands the raw text or a drawing to the matching job.
 */
#include "terminal/printing/receipts/return_receipt_printing.h"

#include "terminal/printing/printer_job.h"
#include "terminal/printing/raw_text_job.h"
#include "terminal/printing/receipts/receipt_fields_p.h"
#include "terminal/printing/receipts/receipt_item_reading.h"
#include "terminal/printing/receipts/return_receipt_layout.h"
#include "terminal/session/database_error.h"

PrintOutcome PrintReturnReceipt(Tdm &dm, const PrintSettings &settings, const Clock &localClock,
                                PrintDevices &devices, const ReturnReceiptTexts &texts)
{
    const OutputMode mode = outputModeOf(settings);
    // Printing nothing counts as success.
    if (mode == OutputMode::Nothing)
        return PrintOutcome::done();

    ReturnReceipt receipt{texts, localClock.now(), {}};
    try {
        receipt.items = ReadReceiptItems(dm, texts.returnNumber);
    } catch (const DatabaseError &e) {
        return PrintOutcome::failed(QStringLiteral("读取退货小票失败（%1）").arg(e.message));
    }

    if (mode == OutputMode::RawText)
        return PrintRawText(devices, settings, RawReturnReceipt(receipt));
    return PrintOnPrinter(devices, settings.Printername, receipts::kPaper,
                          [&](PrinterCanvas &canvas) {
                              DrawReturnReceipt(canvas, receipt);
                              // Drawing itself cannot fail; begin and end failures come from
                              // PrintOnPrinter.
                              return PrintOutcome::done();
                          });
}
