/*
 * Runs the sales windows' statements on the store's connection and turns the answers into item
 * models. Each read checks the store is open, prepares the statement, binds its parameters and
 * executes it. The list read walks the query and finishes it, and grid reads go through
 * takeFields. That makes a model's columns and header labels the window's field names, the labels
 * FormattedColumns and totalItems find columns by.
 */
#include "terminal/reports/sales_report_rows.h"

#include "terminal/reports/report_columns.h"
#include "terminal/reports/sales_report_statements.h"
#include "terminal/sale/snapshot_model.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/tdm.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>

namespace {

// The window's fields in its order, whatever else or in whatever order the store answers:
// the export writes the columns as they stand, under the window's titles. A field the store
// does not answer is refused as a statement would be.
std::unique_ptr<QStandardItemModel> takeFields(QSqlQuery &query, const QStringList &fields)
{
    // Every field is checked before any row is copied, so a missing one throws without taking a
    // snapshot.
    const QSqlRecord answered = query.record();
    std::vector<int> sources;
    for (const QString &field : fields) {
        const int source = answered.indexOf(field);
        if (source < 0)
            throw DatabaseError{QStringLiteral("Field '%1' not found").arg(field)};
        sources.push_back(source);
    }
    const std::unique_ptr<QStandardItemModel> all = takeSnapshot(query);

    auto kept = std::make_unique<QStandardItemModel>(0, int(fields.size()));
    kept->setHorizontalHeaderLabels(fields);
    for (int row = 0; row < all->rowCount(); ++row) {
        QList<QStandardItem *> items;
        for (const int source : sources)
            items << all->item(row, source)->clone();
        kept->appendRow(items);
    }
    return kept;
}

void bindShiftDay(QSqlQuery &query, const ShiftDay &shift)
{
    bindText(query, QStringLiteral(":a"), shift.macid);
    bindText(query, QStringLiteral(":b"), shift.posid);
    bindText(query, QStringLiteral(":c"), shift.workid);
    bindText(query, QStringLiteral(":d"), shift.date);
}

}  // namespace

QStringList readShiftCodes(Tdm &dm, const QString &macid)
{
    requireOpen(dm);
    QSqlQuery query(dm.UniConnection1());
    prepareStatement(dm, query, kReportShiftList);
    bindText(query, QStringLiteral(":a"), macid);
    executeStatement(query);
    // The column is found once by name, so the list works whatever column order select * answers
    // with.
    const int workid = query.record().indexOf(QStringLiteral("workid"));
    QStringList codes;
    while (query.next())
        codes << query.value(workid).toString();
    query.finish();
    return codes;
}

std::unique_ptr<QStandardItemModel> readSalesDetail(Tdm &dm, const ShiftDay &shift)
{
    requireOpen(dm);
    QSqlQuery query(dm.UniConnection1());
    prepareStatement(dm, query, kSalesDetailRows);
    bindShiftDay(query, shift);
    executeStatement(query);
    return takeFields(query, fieldNames(detailColumns()));
}

QString readShiftDocument(Tdm &dm, const ShiftDay &shift)
{
    requireOpen(dm);
    QSqlQuery query(dm.UniConnection1());
    prepareStatement(dm, query, kReportShiftDocument);
    bindShiftDay(query, shift);
    executeStatement(query);
    // Only the first answered row counts; no row gives empty text.
    const QString id = query.next() ? query.value(0).toString() : QString();
    query.finish();
    return id;
}

std::unique_ptr<QStandardItemModel> readShiftItems(Tdm &dm, const Statement &statement,
                                                   const QString &documentId)
{
    requireOpen(dm);
    QSqlQuery query(dm.UniConnection1());
    prepareStatement(dm, query, statement);
    bindText(query, QStringLiteral(":A"), documentId);
    executeStatement(query);
    // Both the sales and the returns statements are read into the sales set's fields; the returns
    // set has the same fields, so one list serves both.
    return takeFields(query, fieldNames(summarySalesColumns()));
}
