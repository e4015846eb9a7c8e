#include "terminal/printing/receipts/sale_receipt_reading.h"

#include "terminal/printing/receipts/receipt_statements.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/store_values.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

void run(Tdm &dm, QSqlQuery &q, const Statement &statement, const QString &saleNumber)
{
    prepareStatement(dm, q, statement);
    bindText(q, QStringLiteral(":A"), saleNumber);
    executeStatement(q);
}

double number(const QSqlQuery &q, const char *column)
{
    return q.value(QLatin1String(column)).toDouble();
}

ReceiptItem itemOf(const QSqlQuery &q)
{
    return {q.value(QStringLiteral("spname")).toString(),
            q.value(QStringLiteral("unit")).toString(),
            q.value(QStringLiteral("spcode")).toString(),
            number(q, "sl"),
            number(q, "dj"),
            number(q, "je"),
            number(q, "zkje")};
}

ReceiptPayment paymentOf(const QSqlQuery &q)
{
    return {readMoney(q.value(QStringLiteral("zfje"))), readMoney(q.value(QStringLiteral("zkje"))),
            readMoney(q.value(QStringLiteral("hyyh"))), q.value(QStringLiteral("hyid")).toString(),
            readMoney(q.value(QStringLiteral("zl")))};
}

}  // namespace

CommittedSale ReadCommittedSale(Tdm &dm, const QString &saleNumber)
{
    requireOpen(dm);
    QSqlQuery &q = dm.q1();
    CommittedSale sale;

    run(dm, q, kReceiptSaleLines, saleNumber);
    while (q.next())
        sale.items.push_back(itemOf(q));

    run(dm, q, kReceiptPayment, saleNumber);
    if (q.next())
        sale.payment = paymentOf(q);
    q.finish();
    return sale;
}
