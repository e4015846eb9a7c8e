#pragma once

#include <QString>
#include <QVariant>

class DataGrid;

// The grid's current row, as a dataset has one: -1 only when the list is empty.

// Makes the row current (and selected) at the column of the field.
void makeRowCurrent(DataGrid &grid, int row, const QString &field);
// Puts the first row current when no row is, as the grids open on their first row.
void ensureCurrentRow(DataGrid &grid, const QString &field);
int currentRow(const DataGrid &grid);
// The field's value in the row of the grid's model.
QVariant fieldValue(const DataGrid &grid, int row, const QString &field);
