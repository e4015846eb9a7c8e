#pragma once

#include <QString>

#include <memory>

class QStandardItemModel;
class Tdm;

// The sale-lines dataset: the lines of one sale in the working table, in line order, as a
// snapshot. Throws DatabaseError when the store refuses the statement.
std::unique_ptr<QStandardItemModel> loadSaleItems(Tdm &dm, const QString &saleNumber);
