/*
 * Totals two columns of any model, found by header text. Each row's value goes through
 * Currency::fromDouble before it is added, and totalText formats a total with formatGeneral.
 */
#include "terminal/reports/item_totals.h"

#include "common/money/number_format.h"

#include <QAbstractItemModel>

namespace {

int columnOf(const QAbstractItemModel &rows, const QString &field)
{
    for (int column = 0; column < rows.columnCount(); ++column) {
        if (rows.headerData(column, Qt::Horizontal).toString().compare(field, Qt::CaseInsensitive)
            == 0)
            return column;
    }
    // Gives -1 when no header matches; sumColumn then returns the default Currency, just as a null
    // model gives default totals.
    return -1;
}

Currency sumColumn(const QAbstractItemModel &rows, const QString &field)
{
    const int column = columnOf(rows, field);
    Currency sum;
    if (column < 0)
        return sum;
    for (int row = 0; row < rows.rowCount(); ++row)
        sum += Currency::fromDouble(rows.index(row, column).data().toDouble());
    return sum;
}

}  // namespace

ItemTotals totalItems(const QAbstractItemModel *rows)
{
    if (!rows)
        return {};
    return {sumColumn(*rows, QStringLiteral("goods_number")),
            sumColumn(*rows, QStringLiteral("goods_money"))};
}

QString totalText(Currency total)
{
    return formatGeneral(total.toDouble());
}
