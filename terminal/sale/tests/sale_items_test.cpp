/*
 * Checks loadSaleItems, which reads the lines of one sale from m_sales_t into a standalone
 * QStandardItemModel whose headers are the table's column names. The helpers find a column by its
 * header text, so the checks do not depend on column order.
 */
#include "terminal/sale/sale_items.h"

#include "terminal/sale/tests/sale_store.h"
#include "terminal/session/database_error.h"

#include <QStandardItemModel>

namespace {

using SaleItemsTest = SaleStoreTest;

QString field(const QStandardItemModel &lines, int column)
{
    return lines.headerData(column, Qt::Horizontal).toString();
}

// Returns an invalid QVariant when no header has that name.
QVariant valueOf(const QStandardItemModel &lines, int row, const QString &name)
{
    for (int column = 0; column < lines.columnCount(); ++column) {
        if (field(lines, column) == name)
            return lines.index(row, column).data();
    }
    return {};
}

TEST_F(SaleItemsTest, SnapshotOfTheSaleShownInLineOrderWithTheTableFields)
{
    addLine(3, 42, QStringLiteral("b"), 2, 7);
    addLine(1, 42, QStringLiteral("a"), 1, 3.5);
    addLine(2, 43, QStringLiteral("other"), 1, 1);

    // The padded number 0000000042 selects the lines stored under saleid 42, sorted by id. Sale 43
    // is left out.
    const std::unique_ptr<QStandardItemModel> lines = loadSaleItems(*dm, QStringLiteral("0000000042"));
    ASSERT_EQ(lines->rowCount(), 2);
    EXPECT_EQ(field(*lines, 0), QStringLiteral("id"));
    EXPECT_EQ(lines->columnCount(), scalar(QStringLiteral(
        "select count(*) from pragma_table_info('m_sales_t')")).toInt());
    EXPECT_EQ(valueOf(*lines, 0, QStringLiteral("spcode")).toString(), QStringLiteral("a"));
    EXPECT_EQ(valueOf(*lines, 1, QStringLiteral("spcode")).toString(), QStringLiteral("b"));
    EXPECT_DOUBLE_EQ(valueOf(*lines, 0, QStringLiteral("je")).toDouble(), 3.5);

    // Nothing of the read stays open on the shared connection: the table can be changed at
    // once, and the snapshot keeps what it read.
    sql(QStringLiteral("drop table m_sales_t"));
    EXPECT_EQ(lines->rowCount(), 2);
}

TEST_F(SaleItemsTest, SaleWithoutLinesStillNamesTheFields)
{
    const std::unique_ptr<QStandardItemModel> lines = loadSaleItems(*dm, QStringLiteral("0000000044"));
    EXPECT_EQ(lines->rowCount(), 0);
    // The header names come from the table even when there are no rows.
    EXPECT_EQ(field(*lines, 2), QStringLiteral("spcode"));
}

TEST_F(SaleItemsTest, RefusedStatementThrows)
{
    sql(QStringLiteral("drop table m_sales_t"));
    // A statement the store refuses comes out as DatabaseError rather than as an empty model.
    EXPECT_THROW(loadSaleItems(*dm, QStringLiteral("42")), DatabaseError);
}

}  // namespace
