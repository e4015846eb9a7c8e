#pragma once

#include "terminal/session/statement.h"

#include <span>

// The detail rows under a sale or return number, in the order the store keeps them.
extern const Statement kReceiptSaleLines;
// The sale's payment record; the receipt takes its first row.
extern const Statement kReceiptPayment;

std::span<const Statement> receiptStatements();
