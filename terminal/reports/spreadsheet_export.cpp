/*
 * Writes the rows beside a sales window's export button to a spreadsheet file. It first checks
 * that there is something to write. It then asks the save dialog for a file, proposing a name
 * built from the local clock's date and the source's file title. Finally it streams the rows
 * through TDS2Excel while an ExportProgress counts records, and a write failure reaches the
 * cashier through the prompter.
 */
#include "terminal/reports/spreadsheet_export.h"

#include "terminal/reports/excel/snapshot_dataset.h"
#include "terminal/reports/excel/spreadsheet_write_error.h"
#include "terminal/reports/excel/tds2excel.h"
#include "terminal/reports/export_progress.h"
#include "terminal/reports/save_file_chooser.h"
#include "terminal/session/clock.h"
#include "terminal/session/prompter.h"
#include "terminal/session/regional_formats.h"

#include <QAbstractItemModel>

void ExportRows(const ExportSource &source, QWidget &window, Prompter &prompter,
                SaveFileChooser &saveDialog, const Clock &localClock)
{
    // A missing model and an empty one are treated alike: the cashier sees kNothingToExport and
    // the save dialog never opens.
    if (!source.rows || source.rows->rowCount() == 0) {
        prompter.show(kNothingToExport);
        return;
    }
    const QStringList titleList = titles(source.columns);
    // Today, whatever day the window shows.
    const QString proposed = localClock.now().date().toString(kShortDateFormat)
        + source.fileTitle + QStringLiteral(".xls");
    const std::optional<QString> fileName = saveDialog.chooseSaveFile(window, proposed);
    if (!fileName)
        return;

    SnapshotDataset dataset(*source.rows, fieldTypes(source.columns));
    // ExportProgress and the writer live inside the try, so stack unwinding destroys both before
    // the error is shown; only SpreadsheetWriteError is caught here.
    try {
        ExportProgress progress(window, source.rows->rowCount());
        TDS2Excel writer(dataset, titleList);
        writer.setProgress([&progress](int recordsWritten) { progress.show(recordsWritten); });
        writer.SaveToFile(*fileName, true);
    } catch (const SpreadsheetWriteError &error) {
        prompter.ask(QString::fromStdString(error.what()), kApplicationTitle, PromptButtons::Ok,
                     PromptIcon::Error);
    }
}
