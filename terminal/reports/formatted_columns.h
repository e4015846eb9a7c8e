#pragma once

#include "terminal/reports/report_columns.h"

#include <QIdentityProxyModel>

// The rows of a sales window as its grid shows them: each column's display text, numbers at
// the right of their cells, titles aligned as the column asks. Columns are found by field name.
class FormattedColumns final : public QIdentityProxyModel {
public:
    FormattedColumns(const ReportColumns &columns, QObject *parent);

    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const ReportColumn *columnAt(int section) const;

    const ReportColumns &columns_;
};
