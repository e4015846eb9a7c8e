#pragma once

#include "terminal/printing/receipts/receipt_item.h"
#include "terminal/session/tdm.h"

#include <QString>

#include <vector>

// The detail rows stored under a sale or return number, in the store's order, read on the
// data module's q1, which is left closed. A refused statement throws DatabaseError.
std::vector<ReceiptItem> ReadReceiptItems(Tdm &dm, const QString &number);
