#pragma once

#include "terminal/session/dataset.h"

#include <QStringEncoder>
#include <QStringList>
#include <QtGlobal>

#include <functional>

class QIODevice;

// Writes the records of a dataset as a bare BIFF worksheet stream (".xls"): a BOF record, an
// optional title row, one cell per field of every record, an EOF record. Failures are thrown as
// SpreadsheetWriteError; the writer shows nothing itself.
class TDS2Excel {
public:
    // Keeps both references; the titles list is read at save time and must outlive the writer.
    TDS2Excel(Dataset &dataSet, const QStringList &titles);
    TDS2Excel(Dataset &dataSet, QStringList &&titles) = delete;

    // Replaces the file: an existing one is deleted first. The file is closed also when the
    // write fails; what was written up to the failure stays.
    void SaveToFile(const QString &fileName, bool withTitles);
    void SaveToStream(QIODevice &stream);

    // Called with the number of records written after every 1,024 records and once when the
    // scan ends, so that a window can show progress and keep processing events.
    void setProgress(std::function<void(int recordsWritten)> progress);

private:
    void WriteBof();
    void WriteTitleRow();
    void WriteRecord();
    void WriteLabelCell(const QString &text);
    void WriteNumberCell(double value);
    void WriteBlankCell();
    void NextCell();
    void WriteEof();
    void write(const char *data, qint64 size);

    quint16 FCol = 0;
    quint16 FRow = 0;
    Dataset &FDataSet;
    QIODevice *FStream = nullptr;
    bool FWithTitles = false;
    Dataset::Bookmark FBookmark = 0;
    const QStringList &FTitles;
    int FFieldCount = 0;
    std::function<void(int)> FProgress;
    // One converter for all cells: opening one per cell costs more than writing the cell.
    QStringEncoder FEncoder{"GBK", QStringConverter::Flag::Stateless};
};
