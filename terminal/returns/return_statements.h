#pragma once

#include "terminal/session/statement.h"

#include <span>

// The return entry window reads the sale returned by its receipt number.
extern const Statement kReturnedSaleRows;
// The return commit, in the order it sends them inside its bracket: per returned row the sold
// row's returnable quantity lowered and the return row, then the counters and the payment record.
extern const Statement kLowerReturnable;
extern const Statement kInsertReturnRow;
extern const Statement kSubtractReturnFromTerminal;
extern const Statement kAddReturnToDay;
extern const Statement kInsertReturnPayment;

std::span<const Statement> returnStatements();
