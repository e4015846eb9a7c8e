#pragma once

#include "terminal/reports/report_columns.h"

#include <QString>

class Clock;
class Prompter;
class QAbstractItemModel;
class QWidget;
class SaveFileChooser;

// What an export button of a sales window writes: the rows beside it, its columns, and the
// words its proposed file name carries after the date (" 零售明细表").
struct ExportSource {
    const QAbstractItemModel *rows;
    const ReportColumns &columns;
    QString fileTitle;
};

// Saves the rows as a spreadsheet file under the columns' titles, in the file the cashier
// chooses in the save dialog, which proposes today's date on the local clock with the file
// title and ".xls". No rows: the cashier is told and nothing is written. A cancelled dialog
// writes nothing and shows nothing; a file that cannot be written is told to the cashier once.
void ExportRows(const ExportSource &source, QWidget &window, Prompter &prompter,
                SaveFileChooser &saveDialog, const Clock &localClock);

inline const QString kNothingToExport = QStringLiteral("没有可以导出的数据");
