/*
 * Tests the reads behind the sales windows directly on the fixture's store: the shift list, the
 * lookup of a shift's document, the detail lines and the item totals, and that a failed read
 * throws DatabaseError.
 */
#include "terminal/reports/report_columns.h"
#include "terminal/reports/sales_report_rows.h"
#include "terminal/reports/sales_report_statements.h"
#include "terminal/reports/tests/report_fixture.h"
#include "terminal/session/database_error.h"

#include <QSqlQuery>
#include <QStandardItemModel>

namespace {

using SalesReportRowsTest = ReportTest;

// The column titles a model reports, to compare with the field names its columns declare.
QStringList headers(const QAbstractItemModel &rows)
{
    QStringList names;
    for (int column = 0; column < rows.columnCount(); ++column)
        names << rows.headerData(column, Qt::Horizontal).toString();
    return names;
}

TEST_F(SalesReportRowsTest, TheShiftListIsTheStoresPlan)
{
    EXPECT_EQ(readShiftCodes(*dm, "M01"), (QStringList{"01", "02"}));
    // A store with no planned shifts yields an empty list.
    EXPECT_EQ(readShiftCodes(*dm, "M09"), QStringList());
}

TEST_F(SalesReportRowsTest, TheShiftDocumentIsFoundByTerminalShiftAndDay)
{
    const struct {
        const char *posid, *workid, *date, *document;
    } cases[] = {
        {"01", "01", "2026-03-03", "7"},
        {"01", "01", "2026-03-04", "8"},
        {"02", "01", "2026-03-03", "9"},
        {"01", "02", "2026-03-03", ""},  // no day record: the empty key
        {"01", "", "2026-03-03", ""},    // an empty shift list
        {"01", "01", "", ""},
    };
    // The key is store, terminal, shift and day; any part that matches no day record gives empty
    // text.
    for (const auto &c : cases)
        EXPECT_EQ(readShiftDocument(*dm, {"M01", c.posid, c.workid, c.date}), c.document)
            << c.posid << " " << c.workid << " " << c.date;
}

TEST_F(SalesReportRowsTest, DetailRowsCarryTheWindowsFieldsInOrder)
{
    const auto rows = readSalesDetail(*dm, {"M01", "01", "01", "2026-03-03"});
    EXPECT_EQ(headers(*rows), fieldNames(detailColumns()));
    ASSERT_EQ(rows->rowCount(), 2);
    // Sale id 42 comes back zero-padded to ten digits.
    EXPECT_EQ(rows->index(0, 1).data().toString(), "0000000042");
    EXPECT_EQ(rows->index(1, 3).data().toString(), "退货");
    // The return line's stored quantity 2 reads as -2.
    EXPECT_EQ(rows->index(1, 7).data().toInt(), -2);
}

TEST_F(SalesReportRowsTest, ItemTotalsOfADocumentInCodeOrder)
{
    const auto sold = readShiftItems(*dm, kShiftSalesByItem, "7");
    EXPECT_EQ(headers(*sold), fieldNames(summarySalesColumns()));
    // Rows come in code order: A01 before B02 although B02 was inserted first.
    EXPECT_EQ(shownRows(*sold), (QStringList{"A01|可乐|听|10|1.25|12.5", "B02|赠品|个|90|0|0"}));
    EXPECT_EQ(shownRows(*readShiftItems(*dm, kShiftReturnsByItem, "7")),
              QStringList{"A01|可乐|听|2|1.25|2.5"});
    // An empty document key yields no rows rather than an error.
    EXPECT_EQ(readShiftItems(*dm, kShiftSalesByItem, "")->rowCount(), 0);
}

TEST_F(SalesReportRowsTest, ARefusedReadThrows)
{
    sql("drop table buy_goods2");
    EXPECT_THROW(readShiftItems(*dm, kShiftReturnsByItem, "7"), DatabaseError);
}

}  // namespace
