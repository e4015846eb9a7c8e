#include "terminal/sale/sale_items.h"

#include "terminal/sale/sale_statements.h"
#include "terminal/session/tdm.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>

bool openSaleItems(Tdm &dm, QSqlQueryModel &saleItems, const QString &saleNumber, QString *error)
{
    QSqlQuery query(dm.UniConnection1());
    if (dm.prepare(query, kSaleItemsSelect)) {
        query.bindValue(QStringLiteral(":A"), saleNumber);
        if (query.exec()) {
            saleItems.setQuery(std::move(query));
            return !saleItems.lastError().isValid();
        }
    }
    if (error)
        *error = query.lastError().text();
    return false;
}
