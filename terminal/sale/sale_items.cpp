/*
 * Reads the lines of one sale by binding its number to :A of kSaleItemsSelect on the first
 * connection and copying the result into a snapshot model.
 */
#include "terminal/sale/sale_items.h"

#include "terminal/sale/sale_statements.h"
#include "terminal/sale/snapshot_model.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/tdm.h"

#include <QSqlQuery>
#include <QStandardItemModel>

std::unique_ptr<QStandardItemModel> loadSaleItems(Tdm &dm, const QString &saleNumber)
{
    QSqlQuery query(dm.UniConnection1());
    prepareStatement(dm, query, kSaleItemsSelect);
    bindText(query, QStringLiteral(":A"), saleNumber);
    executeStatement(query);
    return takeSnapshot(query);
}
