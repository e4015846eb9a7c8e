/*
 * Streams a dataset into a BIFF worksheet: SaveToFile opens the file and hands it to SaveToStream,
 * which writes BOF, an optional title row, one cell per field of every row, then EOF. Each cell
 * writer builds a little-endian record and calls NextCell to advance FCol and FRow across
 * FFieldCount columns. The scan runs inside a ScanScope, so bookmark and controls come back even
 * when a write throws, and every failure is a SpreadsheetWriteError whose kind lets SaveToFile
 * reword file errors.
 */
#include "terminal/reports/excel/tds2excel.h"

#include "common/text/gbk.h"
#include "terminal/reports/excel/spreadsheet_write_error.h"

#include <QFile>
#include <QIODevice>
#include <QtEndian>

#include <cstring>

namespace {

constexpr quint16 kBof = 0x0809;
constexpr quint16 kLabel = 0x0204;
constexpr quint16 kNumber = 0x0203;
constexpr quint16 kBlank = 0x0201;
constexpr quint16 kEof = 0x000A;
constexpr quint16 kWorksheet = 0x0010;
constexpr quint16 kBlankFormat = 0x0017;
constexpr qsizetype kLabelFixedBytes = 8;
// The record length is 16-bit and counts the fixed part too.
constexpr qsizetype kMaxLabelBytes = 0xFFFF - kLabelFixedBytes;
constexpr int kProgressStep = 1024;

void put16(char *at, quint16 value)
{
    qToLittleEndian(value, at);
}

bool isNumeric(Dataset::FieldType type)
{
    return type == Dataset::FieldType::Float || type == Dataset::FieldType::Currency
           || type == Dataset::FieldType::Bcd;
}

SpreadsheetWriteError noFields()
{
    return SpreadsheetWriteError(SpreadsheetWriteError::Kind::Range,
                                 QStringLiteral("没有可导出的列"));
}

SpreadsheetWriteError fileError(const QString &pattern, const QString &fileName)
{
    return SpreadsheetWriteError(SpreadsheetWriteError::Kind::File, pattern.arg(fileName));
}

SpreadsheetWriteError tooManyRows()
{
    return SpreadsheetWriteError(SpreadsheetWriteError::Kind::Overflow,
                                 QStringLiteral("数据超过 65535 行，无法导出"));
}

// The grid stays where it was while the scan runs, and comes back to its record afterwards,
// also when the write fails halfway.
class ScanScope {
public:
    // Saves the bookmark into the writer's own member, through the reference, before the loop
    // moves the cursor.
    ScanScope(Dataset &dataSet, Dataset::Bookmark &bookmark) : dataSet_(dataSet), bookmark_(bookmark)
    {
        dataSet_.disableControls();
        bookmark_ = dataSet_.bookmark();
    }
    ~ScanScope()
    {
        // A bookmark that is no longer valid is not restored; controls are enabled again either
        // way.
        if (dataSet_.bookmarkValid(bookmark_))
            dataSet_.gotoBookmark(bookmark_);
        dataSet_.enableControls();
    }
    ScanScope(const ScanScope &) = delete;
    ScanScope &operator=(const ScanScope &) = delete;

private:
    Dataset &dataSet_;
    Dataset::Bookmark &bookmark_;
};

}  // namespace

TDS2Excel::TDS2Excel(Dataset &dataSet, const QStringList &titles)
    : FDataSet(dataSet), FTitles(titles)
{
}

void TDS2Excel::setProgress(std::function<void(int recordsWritten)> progress)
{
    FProgress = std::move(progress);
}

void TDS2Excel::SaveToFile(const QString &fileName, bool withTitles)
{
    FWithTitles = withTitles;
    if (QFile::exists(fileName) && !QFile::remove(fileName))
        throw fileError(QStringLiteral("无法替换文件 %1"), fileName);
    QFile file(fileName);
    // With NewOnly the open fails if a file exists under this name again by now, instead of
    // writing into it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw fileError(QStringLiteral("无法创建文件 %1"), fileName);
    try {
        SaveToStream(file);
    } catch (const SpreadsheetWriteError &error) {
        // Range and overflow errors pass through unchanged; a stream error is reworded to name the
        // file.
        if (error.kind() != SpreadsheetWriteError::Kind::File)
            throw;
        throw fileError(QStringLiteral("写入文件 %1 失败"), fileName);
    }
    if (!file.flush())
        throw fileError(QStringLiteral("写入文件 %1 失败"), fileName);
}

void TDS2Excel::SaveToStream(QIODevice &stream)
{
    FCol = 0;
    FRow = 0;
    FStream = &stream;
    FFieldCount = FDataSet.fieldCount();

    WriteBof();
    if (FWithTitles)
        WriteTitleRow();

    // Lives until the function returns, so the cursor goes back after WriteEof, or while an
    // exception unwinds.
    const ScanScope scan(FDataSet, FBookmark);
    int records = 0;
    for (FDataSet.first(); !FDataSet.eof(); FDataSet.next()) {
        WriteRecord();
        // With 2,048 records the callback sees 1024 and 2048, then 2048 again from the final call.
        if (++records % kProgressStep == 0 && FProgress)
            FProgress(records);
    }
    if (FProgress)
        FProgress(records);
    WriteEof();
}

void TDS2Excel::WriteBof()
{
    char record[12];
    put16(record, kBof);
    put16(record + 2, 8);
    put16(record + 4, 0);
    put16(record + 6, kWorksheet);
    put16(record + 8, 0);
    put16(record + 10, 0);
    write(record, sizeof record);
}

void TDS2Excel::WriteTitleRow()
{
    // Without fields there is no column to place a cell in, so both the title row and each record
    // refuse it.
    if (FFieldCount == 0)
        throw noFields();
    if (FTitles.isEmpty()) {
        for (int field = 0; field < FFieldCount; ++field)
            WriteLabelCell(FDataSet.fieldName(field));
        return;
    }
    for (const QString &title : FTitles)
        WriteLabelCell(title);
    // Columns without a title get blank cells, so the first record starts at column 0 of row 1.
    for (qsizetype column = FTitles.size(); column < FFieldCount; ++column)
        WriteBlankCell();
}

void TDS2Excel::WriteRecord()
{
    if (FFieldCount == 0)
        throw noFields();
    for (int field = 0; field < FFieldCount; ++field) {
        // Null is checked before type; Float, Currency and Bcd become number cells, every other
        // type a text cell from asText.
        if (FDataSet.isNull(field))
            WriteBlankCell();
        else if (isNumeric(FDataSet.fieldType(field)))
            WriteNumberCell(FDataSet.asFloat(field));
        else
            WriteLabelCell(FDataSet.asText(field));
    }
}

void TDS2Excel::WriteLabelCell(const QString &text)
{
    QByteArray bytes = FEncoder.encode(text);
    // A fresh encoder replaces this one so later cells start without the error, and gbk::encode
    // produces the bytes instead.
    if (FEncoder.hasError()) {
        // The shared helper decides what stands for a character GBK cannot hold.
        FEncoder = QStringEncoder("GBK", QStringConverter::Flag::Stateless);
        bytes = gbk::encode(text);
    }
    if (bytes.size() > kMaxLabelBytes)
        throw SpreadsheetWriteError(SpreadsheetWriteError::Kind::Range,
                                    QStringLiteral("单元格文字超过 65527 字节，无法导出"));
    char record[12];
    put16(record, kLabel);
    // Record length is the 8 fixed bytes of row, column, format and text length plus the text
    // itself.
    put16(record + 2, quint16(kLabelFixedBytes + bytes.size()));
    put16(record + 4, FRow);
    put16(record + 6, FCol);
    put16(record + 8, 0);
    put16(record + 10, quint16(bytes.size()));
    write(record, sizeof record);
    write(bytes.constData(), bytes.size());
    NextCell();
}

void TDS2Excel::WriteNumberCell(double value)
{
    quint64 bits;
    // memcpy takes the double's bit pattern without breaking aliasing rules; it is stored
    // little-endian at offset 10.
    std::memcpy(&bits, &value, sizeof bits);
    char record[18];
    put16(record, kNumber);
    put16(record + 2, 14);
    put16(record + 4, FRow);
    put16(record + 6, FCol);
    put16(record + 8, 0);
    qToLittleEndian(bits, record + 10);
    write(record, sizeof record);
    NextCell();
}

void TDS2Excel::WriteBlankCell()
{
    char record[10];
    put16(record, kBlank);
    put16(record + 2, 6);
    put16(record + 4, FRow);
    put16(record + 6, FCol);
    put16(record + 8, kBlankFormat);
    write(record, sizeof record);
    NextCell();
}

void TDS2Excel::NextCell()
{
    // After the last column the position wraps to column 0 of the next row; the cell that
    // completes row 0xFFFF throws, because FRow would wrap to 0.
    if (FCol == FFieldCount - 1) {
        if (FRow == 0xFFFF)
            throw tooManyRows();
        ++FRow;
        FCol = 0;
    } else {
        // Reached only when FFieldCount exceeds 65536, since otherwise FCol wraps to 0 first.
        if (FCol == 0xFFFF)
            throw SpreadsheetWriteError(SpreadsheetWriteError::Kind::Overflow,
                                        QStringLiteral("数据超过 65536 列，无法导出"));
        ++FCol;
    }
}

void TDS2Excel::WriteEof()
{
    char record[4];
    put16(record, kEof);
    put16(record + 2, 0);
    write(record, sizeof record);
}

void TDS2Excel::write(const char *data, qint64 size)
{
    // Zero-length writes, such as an empty label text, are skipped; a short write becomes a File
    // error carrying the device's error string.
    if (size > 0 && FStream->write(data, size) != size)
        throw SpreadsheetWriteError(SpreadsheetWriteError::Kind::File,
                                    QStringLiteral("写入数据失败：%1").arg(FStream->errorString()));
}
