/*
 * Prints both shift slips along one path in printSlip. It reads the print settings from the
 * context and program folder, then stops at once in the Nothing mode. Otherwise it looks up the
 * day-summary row and lays it out with the slip's layout function. The lines then go either as raw
 * GBK text to the devices or as drawing on the named printer with the fixed slip paper size.
 */
#include "terminal/shift/slips/shift_slips_printing.h"

#include "terminal/printing/printer_job.h"
#include "terminal/printing/raw_text_job.h"
#include "terminal/session/regional_formats.h"
#include "terminal/shift/slips/slip_layout.h"

#include <functional>

namespace {

using Layout = std::function<std::vector<SlipLine>(const SlipHeader &, const DaySummaryAmounts &)>;

constexpr PaperSize kSlipPaper{600, 2560};

PrintOutcome printSlip(Tdm &dm, const TerminalContext &context, const Clock &localClock,
                       PrintDevices &devices, const DaySummaryKey &key, const Layout &layout)
{
    const PrintSettings settings = PrintSettings::of(context, dm.programFolder());
    const OutputMode mode = outputModeOf(settings);
    // The mode is checked before the query, so the Nothing mode touches neither the database nor
    // any device.
    if (mode == OutputMode::Nothing)
        return PrintOutcome::done();

    const DaySummaryLookup lookup = LookUpDaySummary(dm, key);
    // A failed lookup returns before any device is opened.
    if (lookup.failed())
        return PrintOutcome::failed(lookup.error);
    std::vector<SlipLine> lines;
    // Without a row the lines stay empty, yet output still happens: raw mode sends zero bytes and
    // printer mode opens a job with no text.
    if (lookup.row) {
        // The print moment comes from the local clock, not from the data module's clock.
        const SlipHeader header{key.macid, key.posid, key.workid, context.operatorName,
                                localClock.now()};
        lines = layout(header, *lookup.row);
    }

    if (mode == OutputMode::RawText)
        return PrintRawText(devices, settings, RawSlipText(lines));
    return PrintOnPrinter(devices, settings.Printername, kSlipPaper, [&](PrinterCanvas &canvas) {
        DrawSlip(canvas, lines);
        return PrintOutcome::done();
    });
}

}  // namespace

PrintOutcome PrintShiftCloseSlip(Tdm &dm, const TerminalContext &context, const Clock &localClock,
                                 PrintDevices &devices, const QString &macid, const QString &posid,
                                 QDate businessDate, const QString &workid)
{
    return printSlip(dm, context, localClock, devices,
                     {macid, posid, workid, businessDate, context.hardid}, ShiftCloseSlipLines);
}

PrintOutcome PrintOperatorChangeSlip(Tdm &dm, const TerminalContext &context,
                                     const Clock &localClock, PrintDevices &devices)
{
    // dateno must be in the short date format. Text in any other form, such as 12/12/2026 in the
    // tests, fails here before the settings or the query are read.
    const QDate businessDate = QDate::fromString(context.dateno, kShortDateFormat);
    if (!businessDate.isValid())
        return PrintOutcome::failed(
            QStringLiteral("营业日期“%1”不是有效日期，交接班小票未打印").arg(context.dateno));
    return printSlip(dm, context, localClock, devices,
                     {context.macid, context.posid, context.workid, businessDate, context.hardid},
                     OperatorChangeSlipLines);
}
