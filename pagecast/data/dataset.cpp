/*
 * Reads a query result held in memory by column name and row index.
 */
#include "pagecast/data/dataset.h"

#include "pagecast/expr/report_error.h"

namespace pagecast {

int Dataset::columnIndex(const QString &column) const
{
    auto found = columns.constFind(column);
    if (found == columns.constEnd())
        found = columns.constFind(column.toLower());
    if (found == columns.constEnd())
        throw ReportError(QStringLiteral("EDatabaseError"),
                          QStringLiteral("%1: Field '%2' not found").arg(name, column));
    return *found;
}

Value Dataset::cell(int row, int column) const
{
    if (rows.empty())
        return NullValue{};
    // With three rows, row -1 reads row 0 and row 10 reads row 2; the column index is used as
    // given.
    const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>(std::max(row, 0)), rows.size() - 1);
    return rows[index][static_cast<std::size_t>(column)];
}

}  // namespace pagecast
