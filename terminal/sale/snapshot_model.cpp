/*
 * Copies an executed query into a QStandardItemModel. The field names become the headers, each
 * value goes into the display role of a new item, and the rows are appended in fetch order. The
 * query is then finished, so the model outlives its results.
 */
#include "terminal/sale/snapshot_model.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>

std::unique_ptr<QStandardItemModel> takeSnapshot(QSqlQuery &query)
{
    const QSqlRecord fields = query.record();
    // The columns come from the record, so an empty result still gives a model with named columns
    // and no rows.
    auto model = std::make_unique<QStandardItemModel>(0, fields.count());
    QStringList names;
    for (int column = 0; column < fields.count(); ++column)
        names << fields.fieldName(column);
    model->setHorizontalHeaderLabels(names);

    while (query.next()) {
        QList<QStandardItem *> row;
        row.reserve(fields.count());
        for (int column = 0; column < fields.count(); ++column) {
            auto *item = new QStandardItem;
            item->setData(query.value(column), Qt::DisplayRole);
            row << item;
        }
        model->appendRow(row);
    }
    query.finish();
    return model;
}
