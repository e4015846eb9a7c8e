/*
 * Checks the spreadsheet writer byte for byte. Each test builds a TableDataset from fields, a row
 * count and a cell function, and saves it through TDS2Excel into a fresh temporary directory. It
 * then compares the file's hex with records assembled by the biff helpers, bof() first and eof()
 * last. Table-driven cases cover title layout, cell kinds by field type, worksheet limits, label
 * length, and which SpreadsheetWriteError kind a write stops with. Other tests stream into a
 * QBuffer, or into a device that runs out of room, to check the dataset's position after the scan
 * and the counts passed to the progress callback.
 */
#include "terminal/reports/excel/spreadsheet_write_error.h"
#include "terminal/reports/excel/tds2excel.h"
#include "terminal/reports/excel/tests/biff_records.h"
#include "terminal/reports/excel/tests/table_dataset.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Field = TableDataset::Field;
using Type = Dataset::FieldType;
using Kind = SpreadsheetWriteError::Kind;

// String fields named f0, f1 and so on, so every non-null value is written as a label.
std::vector<Field> textFields(int count)
{
    std::vector<Field> fields;
    for (int i = 0; i < count; ++i)
        fields.push_back({QStringLiteral("f%1").arg(i), Type::String});
    return fields;
}

QStringList titles(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("标题%1").arg(i);
    return list;
}

const QStringList noTitles;

// A null of string type, which the writer turns into a blank cell; QVariant(QString()) instead
// holds an empty string and still becomes a label.
QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

// A file that cannot be opened reads as an empty array, so a comparison fails on content instead
// of throwing.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class Tds2ExcelTest : public ::testing::Test {
protected:
    // Every path lies in dir_, which each test's fixture creates and removes, so tests never see
    // one another's out.xls.
    QString path(const char *name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // Writes the dataset to out.xls and reads it back; a SpreadsheetWriteError passes straight
    // through to the caller.
    QByteArray save(Dataset &dataSet, const QStringList &titles, bool withTitles)
    {
        TDS2Excel writer(dataSet, titles);
        writer.SaveToFile(path("out.xls"), withTitles);
        return readAll(path("out.xls"));
    }

    // The kind of error the write stopped with, if any.
    std::optional<Kind> failure(Dataset &dataSet, const QStringList &titles, bool withTitles)
    {
        try {
            save(dataSet, titles, withTitles);
        } catch (const SpreadsheetWriteError &error) {
            return error.kind();
        }
        return std::nullopt;
    }

    QTemporaryDir dir_;
};

// Covers one record of each kind: the title as LABEL, a Currency value as NUMBER, and a typed null
// double as BLANK with format 23, between BOF and EOF.
TEST_F(Tds2ExcelTest, FixedBytesOfEveryRecordKind)
{
    // Row 0 holds 1.25 and row 1 a null of double type, so the one Currency column yields a number
    // and then a blank.
    TableDataset data({{QStringLiteral("je"), Type::Currency}}, 2, [](int row, int) {
        return row == 0 ? QVariant(1.25) : QVariant(QMetaType::fromType<double>());
    });
    // fromHex skips the blanks.
    const QByteArray expected = QByteArray::fromHex(
        "0908 0800 0000 1000 0000 0000"                    // BOF
        "0402 0c00 0000 0000 0000 0400 c9cc c6b7"          // LABEL 0,0 "商品"
        "0302 0e00 0100 0000 0000 0000 0000 0000 f43f"     // NUMBER 1,0 1.25
        "0102 0600 0200 0000 1700"                         // BLANK 2,0 format 23
        "0a00 0000");                                      // EOF
    EXPECT_EQ(biff::hex(save(data, {QStringLiteral("商品")}, true)), biff::hex(expected));
}

TEST_F(Tds2ExcelTest, TitleRowsAndCells)
{
    using namespace biff;
    const auto text = [](int row, int field) { return QVariant(QStringLiteral("r%1c%2").arg(row).arg(field)); };
    struct Case {
        const char *name;
        std::vector<Field> fields;
        int rows;
        TableDataset::Cell cell;
        QStringList titles;
        bool withTitles;
        QByteArray body;  // between BOF and EOF
    };
    // Expected bodies built in loops: eleven title labels in row 0, and six labels followed by
    // blanks at columns 6 and 7 for the two fields without a title.
    const QStringList six = titles(6);
    QByteArray elevenTitles;
    for (int i = 0; i < 11; ++i)
        elevenTitles += label(0, i, QStringLiteral("标题%1").arg(i));
    QByteArray sixOfEight;
    for (int i = 0; i < 6; ++i)
        sixOfEight += label(0, i, six[i]);
    sixOfEight += blank(0, 6) + blank(0, 7);

    // Traced surplus case: three titles over two fields put 标题2 at row 1 column 0, so r0c0 follows
    // at row 1 column 1 and r0c1 wraps to row 2 column 0. Integer, Date and AutoInc values become
    // labels of their text; only Float, Currency and Bcd become numbers.
    const std::vector<Case> cases = {
        {"empty dataset with titles", textFields(2), 0, text,
         {QStringLiteral("商品名称"), QStringLiteral("数量")}, true,
         label(0, 0, QStringLiteral("商品名称")) + label(0, 1, QStringLiteral("数量"))},
        {"11 titles for 11 fields", textFields(11), 0, text, titles(11), true, elevenTitles},
        {"6 titles for 8 fields", textFields(8), 0, text, six, true, sixOfEight},
        {"empty title list gives field names",
         {{QStringLiteral("spname"), Type::String}, {QStringLiteral("商品"), Type::String}}, 1, text,
         {}, true,
         label(0, 0, QStringLiteral("spname")) + label(0, 1, QStringLiteral("商品"))
             + label(1, 0, QStringLiteral("r0c0")) + label(1, 1, QStringLiteral("r0c1"))},
        {"without titles data starts at row 0", textFields(2), 2, text, titles(2), false,
         label(0, 0, QStringLiteral("r0c0")) + label(0, 1, QStringLiteral("r0c1"))
             + label(1, 0, QStringLiteral("r1c0")) + label(1, 1, QStringLiteral("r1c1"))},
        {"null is a blank, empty text a label", textFields(2), 1,
         [](int, int field) { return field == 0 ? nullText() : QVariant(QString()); }, {}, false,
         blank(0, 0) + label(0, 1, QString())},
        {"numbers only for float, currency and BCD",
         {{QStringLiteral("sl"), Type::Integer},
          {QStringLiteral("je"), Type::Currency},
          {QStringLiteral("dj"), Type::Float},
          {QStringLiteral("zk"), Type::Bcd},
          {QStringLiteral("sj"), Type::Date},
          {QStringLiteral("id"), Type::AutoInc}},
         1,
         [](int, int field) {
             const QVariant values[] = {3, 12.5, 0.1, 99.99, QStringLiteral("2026-03-04"), 7};
             return values[field];
         },
         {}, false,
         label(0, 0, QStringLiteral("3")) + number(0, 1, 12.5) + number(0, 2, 0.1)
             + number(0, 3, 99.99) + label(0, 4, QStringLiteral("2026-03-04"))
             + label(0, 5, QStringLiteral("7"))},
        {"surplus titles run on into the next row", textFields(2), 1, text, titles(3), true,
         label(0, 0, QStringLiteral("标题0")) + label(0, 1, QStringLiteral("标题1"))
             + label(1, 0, QStringLiteral("标题2")) + label(1, 1, QStringLiteral("r0c0"))
             + label(2, 0, QStringLiteral("r0c1"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TableDataset data(c.fields, c.rows, c.cell);
        // Each case's expected file is its body between bof() and eof().
        EXPECT_EQ(hex(save(data, c.titles, c.withTitles)), hex(bof() + c.body + eof()));
    }
}

TEST_F(Tds2ExcelTest, WorksheetLimits)
{
    struct Case {
        const char *name;
        int fields;
        int rows;
        bool withTitles;
        std::optional<Kind> stop;
    };
    // At most 65,535 rows fit: 65,534 records plus the title row, or 65,535 records alone. One
    // more row in either case raises Overflow. No fields is an error of Range kind only when a
    // title row or a record would be written, and 65,537 columns overflow.
    const std::vector<Case> cases = {
        {"65,534 records and the title row fit", 1, 65534, true, std::nullopt},
        {"65,535 records and the title row overflow", 1, 65535, true, Kind::Overflow},
        {"65,535 records without titles fit", 1, 65535, false, std::nullopt},
        {"65,536 records overflow after the last cell", 1, 65536, false, Kind::Overflow},
        {"no fields with a title row", 0, 0, true, Kind::Range},
        {"no fields with a record", 0, 1, false, Kind::Range},
        {"no fields and nothing to write", 0, 0, false, std::nullopt},
        {"more columns than a row holds", 65537, 0, true, Kind::Overflow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TableDataset data(textFields(c.fields), c.rows, [](int, int) { return QVariant(QStringLiteral("x")); });
        EXPECT_EQ(failure(data, {}, c.withTitles), c.stop);
    }
}

TEST_F(Tds2ExcelTest, LabelLengthCountsGbkBytes)
{
    struct Case {
        const char *name;
        QString text;
        std::optional<Kind> stop;
    };
    // Letters count one byte and Chinese characters two. So 32,763 × 2 + 1 = 65,527 fits just as
    // 65,527 letters do, while 32,764 × 2 = 65,528 is one byte too many.
    const std::vector<Case> cases = {
        {"65,527 bytes fit", QString(65527, u'a'), std::nullopt},
        {"65,528 bytes are too long", QString(65528, u'a'), Kind::Range},
        {"32,763 Chinese characters and one letter fit", QString(32763, u'商') + u'a', std::nullopt},
        {"32,764 Chinese characters are too long", QString(32764, u'商'), Kind::Range},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TableDataset data(textFields(1), 1, [&](int, int) { return QVariant(c.text); });
        EXPECT_EQ(failure(data, {}, false), c.stop);
    }
    TableDataset longest(textFields(1), 1, [](int, int) { return QVariant(QString(65527, u'a')); });
    const QByteArray file = save(longest, {}, false);
    EXPECT_EQ(file.mid(12, 4).toHex(), "0402ffff");
    // The file is the 12-byte BOF, a 4-byte record header whose length reads 0xFFFF, that many
    // bytes of label, and the 4-byte EOF.
    EXPECT_EQ(file.size(), 12 + 4 + 0xFFFF + 4);
}

// A 100,000-byte file already sits at the path; since the expected bytes must be the whole file,
// saving has to truncate it.
TEST_F(Tds2ExcelTest, SavingReplacesALongerFile)
{
    {
        QFile old(path("out.xls"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'z'));
    }
    TableDataset data(textFields(1), 1, [](int, int) { return QVariant(QStringLiteral("新")); });
    EXPECT_EQ(biff::hex(save(data, {}, false)),
              biff::hex(biff::bof() + biff::label(0, 0, QStringLiteral("新")) + biff::eof()));
}

TEST_F(Tds2ExcelTest, AFailedWriteLeavesWhatWasWrittenAndClosesTheFile)
{
    // Row 1's 70,000 letters exceed the label limit, so the write stops after row 0's cell.
    TableDataset data(textFields(1), 3, [](int row, int) {
        return QVariant(row == 1 ? QString(70000, u'a') : QStringLiteral("ok"));
    });
    TDS2Excel writer(data, noTitles);
    EXPECT_THROW(writer.SaveToFile(path("out.xls"), false), SpreadsheetWriteError);
    // What was written stays on disk: BOF and the first label, with no EOF.
    EXPECT_EQ(biff::hex(readAll(path("out.xls"))),
              biff::hex(biff::bof() + biff::label(0, 0, QStringLiteral("ok"))));
    // Closed: the same name can be written again at once.
    TableDataset fine(textFields(1), 0, [](int, int) { return QVariant(); });
    TDS2Excel again(fine, noTitles);
    again.SaveToFile(path("out.xls"), false);
    EXPECT_EQ(biff::hex(readAll(path("out.xls"))), biff::hex(biff::bof() + biff::eof()));
}

TEST_F(Tds2ExcelTest, AFileThatCannotBeCreatedIsNamedInTheError)
{
    TableDataset data(textFields(1), 0, [](int, int) { return QVariant(); });
    TDS2Excel writer(data, noTitles);
    // The missing subdirectory does not exist, so the file cannot be created; the error must be of
    // File kind and its text must hold the full path, Chinese name included.
    const QString name = path("missing/销售明细.xls");
    try {
        writer.SaveToFile(name, true);
        FAIL() << "no error";
    } catch (const SpreadsheetWriteError &error) {
        EXPECT_EQ(error.kind(), Kind::File);
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(name)) << error.what();
    }
}

// Accepts a fixed number of bytes, then refuses like a full disk.
class FullDevice : public QIODevice {
public:
    // Opened at construction, so the writer can stream into it at once.
    explicit FullDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A write larger than the room left is refused whole, with no bytes accepted, rather than
    // written in part.
    qint64 writeData(const char *, qint64 size) override
    {
        if (size > room_)
            return -1;
        room_ -= size;
        return size;
    }

private:
    qint64 room_;
};

TEST_F(Tds2ExcelTest, DatasetComesBackToItsRecordAfterTheScan)
{
    struct Case {
        const char *name;
        qint64 room;
        std::optional<Kind> stop;
    };
    // With only 40 bytes, room runs out partway through the ten labels and a File error is raised.
    // Either way the dataset must be disabled at row 2 first and enabled at row 2 last.
    const std::vector<Case> cases = {
        {"after a full write", 1 << 20, std::nullopt},
        {"after a write that fails midway", 40, Kind::File},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TableDataset data(textFields(2), 5, [](int, int) { return QVariant(QStringLiteral("x")); });
        // Starting away from the first row shows the writer puts back the position it found.
        data.setRow(2);
        FullDevice device(c.room);
        std::optional<Kind> stop;
        try {
            TDS2Excel(data, noTitles).SaveToStream(device);
        } catch (const SpreadsheetWriteError &error) {
            stop = error.kind();
        }
        EXPECT_EQ(stop, c.stop);
        EXPECT_EQ(data.row(), 2);
        EXPECT_EQ(data.log().first(), QStringLiteral("disable row 2"));
        EXPECT_EQ(data.log().last(), QStringLiteral("enable row 2"));
    }
}

TEST_F(Tds2ExcelTest, ProgressEveryThousandAndTwentyFourRecordsAndAtTheEnd)
{
    struct Case {
        int rows;
        std::vector<int> calls;
    };
    // Calls come at each multiple of 1,024 records and once at the end: 2,500 gives 1024, 2048 and
    // 2500; 1,000 gives only 1000; an empty dataset still reports 0 once.
    const std::vector<Case> cases = {{0, {0}}, {1000, {1000}}, {2500, {1024, 2048, 2500}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        TableDataset data(textFields(1), c.rows, [](int, int) { return QVariant(1.0); });
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        std::vector<int> calls;
        TDS2Excel writer(data, noTitles);
        writer.setProgress([&](int records) { calls.push_back(records); });
        writer.SaveToStream(buffer);
        EXPECT_EQ(calls, c.calls);
    }
}

}  // namespace
