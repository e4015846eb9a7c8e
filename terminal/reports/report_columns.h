#pragma once

#include "terminal/session/dataset.h"
#include "terminal/widgets/data_grid.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

// One column of a sales window: the field it shows and exports, its grid title and width,
// the field's type as the spreadsheet writer sees it, and how the grid shows its values.
struct ReportColumn {
    QString field;
    QString title;
    int width;
    Dataset::FieldType type;
    // The value's text in the grid; nothing shows the value as it stands.
    QString (*display)(const QVariant &value) = nullptr;
    Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};

using ReportColumns = std::vector<ReportColumn>;

// The detail window's columns: oper, bh, sj, kind, gname, unit, dj, sl, sm, zk, tm.
const ReportColumns &detailColumns();
// The summary window's columns; the returns grid is a pixel wider in two columns.
const ReportColumns &summarySalesColumns();
const ReportColumns &summaryReturnsColumns();

// Numbers sit at the right of their cells.
Qt::Alignment cellAlignment(const ReportColumn &column);

std::vector<DataGrid::Column> gridColumns(const ReportColumns &columns);
QStringList fieldNames(const ReportColumns &columns);
QStringList titles(const ReportColumns &columns);
std::vector<Dataset::FieldType> fieldTypes(const ReportColumns &columns);
