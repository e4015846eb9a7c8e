/*
 * Reads a sale's or return's detail rows by binding the number to :A of the sale-lines statement
 * on q1. Each result row is mapped to a ReceiptItem by column name.
 */
#include "terminal/printing/receipts/receipt_item_reading.h"

#include "terminal/printing/receipts/receipt_statements.h"
#include "terminal/session/statement_run.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

double number(const QSqlQuery &q, const char *column)
{
    // A null or non-numeric value converts to 0.
    return q.value(QLatin1String(column)).toDouble();
}

ReceiptItem itemOf(const QSqlQuery &q)
{
    // The values are braced in ReceiptItem's member order: name, unit, code, then sl, dj, je and
    // zkje.
    return {q.value(QStringLiteral("spname")).toString(),
            q.value(QStringLiteral("unit")).toString(),
            q.value(QStringLiteral("spcode")).toString(),
            number(q, "sl"),
            number(q, "dj"),
            number(q, "je"),
            number(q, "zkje")};
}

}  // namespace

std::vector<ReceiptItem> ReadReceiptItems(Tdm &dm, const QString &number)
{
    requireOpen(dm);
    QSqlQuery &q = dm.q1();
    prepareStatement(dm, q, kReceiptSaleLines);
    bindText(q, QStringLiteral(":A"), number);
    executeStatement(q);
    std::vector<ReceiptItem> items;
    while (q.next())
        items.push_back(itemOf(q));
    // Releases the result set so q1 is free for the next statement.
    q.finish();
    return items;
}
