// Writes a small sales export to the file named on the command line, for the check that an
// independent spreadsheet program reads our files back.

#include "terminal/reports/excel/snapshot_dataset.h"
#include "terminal/reports/excel/spreadsheet_write_error.h"
#include "terminal/reports/excel/tds2excel.h"

#include <QCoreApplication>
#include <QDate>
#include <QStandardItemModel>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Exits with 2 on wrong usage, 1 when the write fails and 0 on success.
    if (argc != 2) {
        std::fprintf(stderr, "usage: excel_sample_writer FILE.xls\n");
        return 2;
    }
    QStandardItemModel rows(0, 4);
    rows.setHorizontalHeaderLabels({"spname", "sl", "je", "rq"});
    // The second row's null int becomes a blank cell; the Integer column is written as text,
    // Currency as numbers and Date as yyyy-MM-dd text.
    const QList<QVariantList> values = {
        {QStringLiteral("可口可乐 330ml"), 3, 1.25, QDate(2026, 3, 4)},
        {QStringLiteral("康师傅红烧牛肉面"), QVariant(QMetaType::fromType<int>()), -12.5, QDate(2026, 3, 5)},
    };
    for (const QVariantList &row : values) {
        QList<QStandardItem *> items;
        for (const QVariant &value : row) {
            auto *item = new QStandardItem;
            // Values go on the display role, which is where SnapshotDataset reads them.
            item->setData(value, Qt::DisplayRole);
            items << item;
        }
        rows.appendRow(items);
    }
    SnapshotDataset dataSet(rows, {Dataset::FieldType::String, Dataset::FieldType::Integer,
                                   Dataset::FieldType::Currency, Dataset::FieldType::Date});
    // These titles replace the header names in row 0 of the sheet.
    const QStringList titles = {QStringLiteral("商品名称"), QStringLiteral("数量"),
                                QStringLiteral("金额"), QStringLiteral("日期")};
    try {
        // fromLocal8Bit decodes the command-line bytes; the temporary writer lives only for this
        // call.
        TDS2Excel(dataSet, titles).SaveToFile(QString::fromLocal8Bit(argv[1]), true);
    } catch (const SpreadsheetWriteError &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
