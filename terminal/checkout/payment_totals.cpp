/*
 * Reads the terminal's shift record id into the context and reads the working sale's totals. Each
 * read is one query on the shared connection and is preceded by requireOpen.
 */
#include "terminal/checkout/payment_totals.h"

#include "terminal/checkout/payment_statements.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/store_values.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"

#include <QSqlQuery>

void RefreshTerminalBuyId(Tdm &dm, TerminalContext &context)
{
    requireOpen(dm);
    QSqlQuery Query1(dm.UniConnection1());
    prepareStatement(dm, Query1, kReadTerminalBuyId);
    bindText(Query1, QStringLiteral(":a"), context.hardid);
    executeStatement(Query1);
    // With no row, context.buyid is set to empty instead of keeping the previous id.
    context.buyid = Query1.next() ? Query1.value(0).toString() : QString();
}

SaleTotals ReadSaleTotals(Tdm &dm, const QString &saleNumber)
{
    requireOpen(dm);
    QSqlQuery Query1(dm.UniConnection1());
    prepareStatement(dm, Query1, kSumSaleLines);
    bindText(Query1, QStringLiteral(":Sid"), saleNumber);
    executeStatement(Query1);
    SaleTotals totals;
    // Without a row every field keeps its zero default. The amount and line discount stay doubles,
    // while cost and quantity go through readMoney.
    if (Query1.next()) {
        totals.amount = Query1.value(0).toDouble();
        totals.lineDiscount = Query1.value(1).toDouble();
        totals.cost = readMoney(Query1.value(2));
        totals.quantity = readMoney(Query1.value(3));
    }
    return totals;
}
