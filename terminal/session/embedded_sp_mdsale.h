#pragma once

#include <QSqlDatabase>
#include <QtGlobal>

// sp_mdsale as the embedded store provides it: accepts the sale (flag 1) or return (flag 2)
// numbered fkid whose payment record is the last row this connection inserted, moving the stock
// of warehouse hid and adding to the shift document's item totals (buy_goods for sales,
// buy_goods2 for returns). It sees only that payment record's till's lines of the number, so two
// tills whose counters meet do not count each other's lines. Runs inside the caller's open
// transaction and neither begins nor ends one. Answers val: 1 accepted; 0 when the last insert
// is not that payment record, the flag is unknown or the sale has no lines, changing nothing.
// Throws DatabaseError when the store refuses a statement.
int embeddedSpMdsale(const QSqlDatabase &db, qint64 fkid, int bkid, int hid, int flag);
