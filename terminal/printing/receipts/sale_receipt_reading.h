#pragma once

#include "terminal/printing/receipts/sale_receipt.h"
#include "terminal/session/tdm.h"

#include <QString>

// The detail rows and the payment record of a committed sale, read on the data module's q1,
// which is left closed. A refused statement throws DatabaseError.
CommittedSale ReadCommittedSale(Tdm &dm, const QString &saleNumber);
