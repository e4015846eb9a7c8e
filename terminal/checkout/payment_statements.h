#pragma once

#include "terminal/session/statement.h"

#include <span>

// The terminal's shift record id, refreshed when the payment window opens.
extern const Statement kReadTerminalBuyId;
// The totals of the working sale: amount, line discount, cost and quantity.
extern const Statement kSumSaleLines;

std::span<const Statement> paymentStatements();
