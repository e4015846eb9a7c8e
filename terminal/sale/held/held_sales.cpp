/*
 * Runs the held-sale statements on the session's first connection. Two of them move lines between
 * the working and held tables, one counts held rows, and two reads return model snapshots. Each
 * function checks that the store is open, prepares a named statement and binds text values. A
 * failure surfaces as DatabaseError, and only HoldSale turns that into a false result.
 */
#include "terminal/sale/held/held_sales.h"

#include "terminal/sale/held/held_statements.h"
#include "terminal/sale/snapshot_model.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/tdm.h"
#include "terminal/session/transaction_scope.h"

#include <QSqlQuery>
#include <QStandardItemModel>

namespace {

// Copy runs before remove inside one scope. A refused copy moves nothing, and a refused remove
// throws before commit, so the copied rows are never committed.
void moveLines(Tdm &dm, const Statement &copy, const Statement &remove,
               const QString &placeholder, const QString &saleNumber)
{
    requireOpen(dm);
    TransactionScope scope(dm);
    QSqlQuery query(dm.UniConnection1());
    // Both steps bind the same placeholder to the same sale number, re-preparing the one query
    // object for each step.
    for (const Statement *step : {&copy, &remove}) {
        prepareStatement(dm, query, *step);
        bindText(query, placeholder, saleNumber);
        executeStatement(query);
    }
    scope.commit();
}

}  // namespace

bool HoldSale(Tdm &dm, const QString &saleNumber)
{
    try {
        moveLines(dm, kHoldSaleLines, kRemoveHeldSaleLines, QStringLiteral(":saleid"),
                  saleNumber);
        return true;
    } catch (const DatabaseError &) {
        return false;
    }
}

int HeldRowCount(Tdm &dm)
{
    requireOpen(dm);
    QSqlQuery query(dm.UniConnection1());
    prepareStatement(dm, query, kCountHeldRows);
    executeStatement(query);
    // A count without grouping yields one row; if no row comes back, it is treated as nothing
    // held.
    return query.next() ? query.value(0).toInt() : 0;
}

void TakeBackHeldSale(Tdm &dm, const QString &saleNumber)
{
    moveLines(dm, kTakeBackSaleLines, kRemoveTakenBackLines, QStringLiteral(":gdh"), saleNumber);
}

std::unique_ptr<QStandardItemModel> listHeldSales(Tdm &dm, const QString &macid,
                                                  const QString &posid)
{
    requireOpen(dm);
    QSqlQuery query(dm.UniConnection1());
    prepareStatement(dm, query, kHeldSalesList);
    // macid binds :a and posid binds :b, matching the where clause of kHeldSalesList, so only this
    // terminal's sales are listed.
    bindText(query, QStringLiteral(":a"), macid);
    bindText(query, QStringLiteral(":b"), posid);
    executeStatement(query);
    return takeSnapshot(query);
}

std::unique_ptr<QStandardItemModel> loadHeldSaleLines(Tdm &dm, const QString &saleNumber)
{
    requireOpen(dm);
    QSqlQuery query(dm.UniConnection1());
    prepareStatement(dm, query, kHeldSaleLines);
    bindText(query, QStringLiteral(":saleid"), saleNumber);
    executeStatement(query);
    return takeSnapshot(query);
}
