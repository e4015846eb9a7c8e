/*
 * Helpers that reach a DataGrid's cells by field name through columnOf rather than by column
 * number; currentRow turns an invalid current index into -1.
 */
#include "terminal/sale/pickers/picker_grid.h"

#include "terminal/widgets/data_grid.h"

void makeRowCurrent(DataGrid &grid, int row, const QString &field)
{
    grid.setCurrentIndex(grid.model()->index(row, grid.columnOf(field)));
}

void ensureCurrentRow(DataGrid &grid, const QString &field)
{
    if (currentRow(grid) < 0 && grid.model()->rowCount() > 0)
        makeRowCurrent(grid, 0, field);
}

int currentRow(const DataGrid &grid)
{
    const QModelIndex current = grid.currentIndex();
    return current.isValid() ? current.row() : -1;
}

QVariant fieldValue(const DataGrid &grid, int row, const QString &field)
{
    return grid.model()->index(row, grid.columnOf(field)).data();
}
