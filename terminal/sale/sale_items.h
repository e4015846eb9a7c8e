#pragma once

#include <QString>

class QSqlQueryModel;
class Tdm;

// Opens the sale-lines dataset on the lines of the given sale number; false with the
// database's message when the statement fails.
bool openSaleItems(Tdm &dm, QSqlQueryModel &saleItems, const QString &saleNumber,
                   QString *error = nullptr);
