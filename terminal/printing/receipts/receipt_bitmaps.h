#pragma once

#include "terminal/printing/receipts/receipt_layout.h"

#include <QString>

#include <optional>

// The bitmaps that printlog1 and printlog2 of Link.ini's POS section name, from the program
// folder; read afresh for every drawn receipt. An empty name is no bitmap. Any image format Qt
// reads will do. Nothing, with the reason, when Link.ini or a named bitmap cannot be read.
std::optional<ReceiptBitmaps> LoadReceiptBitmaps(const QString &programFolder, QString *error);
