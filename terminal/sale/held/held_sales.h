#pragma once

#include <QString>

#include <memory>

class QStandardItemModel;
class Tdm;

// Moves every line of the sale from the working table to the held table in one bracket on the
// shared transaction. False when the store refused a step; nothing has moved then.
bool HoldSale(Tdm &dm, const QString &saleNumber);

// The rows held by every terminal of the store, counted afresh. Throws DatabaseError.
int HeldRowCount(Tdm &dm);

// Moves every held line of the sale back to the working table in one bracket on the shared
// transaction. Throws DatabaseError when the store refuses a step; the bracket is rolled back
// before it leaves, so nothing has moved and no transaction stays open.
void TakeBackHeldSale(Tdm &dm, const QString &saleNumber);

// The numbers of the sales this terminal holds, and the lines of one held sale, as snapshots.
// Throw DatabaseError.
std::unique_ptr<QStandardItemModel> listHeldSales(Tdm &dm, const QString &macid,
                                                  const QString &posid);
std::unique_ptr<QStandardItemModel> loadHeldSaleLines(Tdm &dm, const QString &saleNumber);
