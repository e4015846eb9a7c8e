/*
 * Passes the source rows through unchanged except for display text, cell alignment and title
 * alignment. These come from the ReportColumn whose field matches the source column's header text.
 */
#include "terminal/reports/formatted_columns.h"

FormattedColumns::FormattedColumns(const ReportColumns &columns, QObject *parent)
    : QIdentityProxyModel(parent), columns_(columns)
{
}

// The match ignores case and takes the first listed column. An unknown header, or no source model,
// gives null, and the source's own data and headers then pass through.
const ReportColumn *FormattedColumns::columnAt(int section) const
{
    if (!sourceModel())
        return nullptr;
    const QString field =
        sourceModel()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    for (const ReportColumn &c : columns_) {
        if (c.field.compare(field, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QVariant FormattedColumns::data(const QModelIndex &index, int role) const
{
    const ReportColumn *column = columnAt(index.column());
    if (column && role == Qt::DisplayRole && column->display)
        return column->display(QIdentityProxyModel::data(index, role));
    if (column && role == Qt::TextAlignmentRole)
        return int(cellAlignment(*column));
    return QIdentityProxyModel::data(index, role);
}

QVariant FormattedColumns::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole) {
        if (const ReportColumn *column = columnAt(section))
            return int(column->titleAlignment);
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}
