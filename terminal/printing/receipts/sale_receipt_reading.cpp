/*
 * Reads a committed sale back for its receipt: first the item rows through ReadReceiptItems, then
 * one payment row matched on the sale number.
 */
#include "terminal/printing/receipts/sale_receipt_reading.h"

#include "terminal/printing/receipts/receipt_item_reading.h"
#include "terminal/printing/receipts/receipt_statements.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/store_values.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// Money columns go through readMoney; hyid is read as text.
ReceiptPayment paymentOf(const QSqlQuery &q)
{
    return {readMoney(q.value(QStringLiteral("zfje"))), readMoney(q.value(QStringLiteral("zkje"))),
            readMoney(q.value(QStringLiteral("hyyh"))), q.value(QStringLiteral("hyid")).toString(),
            readMoney(q.value(QStringLiteral("zl")))};
}

}  // namespace

CommittedSale ReadCommittedSale(Tdm &dm, const QString &saleNumber)
{
    CommittedSale sale;
    sale.items = ReadReceiptItems(dm, saleNumber);

    QSqlQuery &q = dm.q1();
    prepareStatement(dm, q, kReceiptPayment);
    bindText(q, QStringLiteral(":A"), saleNumber);
    executeStatement(q);
    // With no payment row the payment keeps its default, which prints as zeros and an empty card
    // code.
    if (q.next())
        sale.payment = paymentOf(q);
    q.finish();
    return sale;
}
