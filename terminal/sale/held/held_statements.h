#pragma once

#include "terminal/session/statement.h"

#include <span>

// Holding: the working lines of a sale copied to the held table, then removed.
extern const Statement kHoldSaleLines;
extern const Statement kRemoveHeldSaleLines;
// Rows in the held table, every terminal's.
extern const Statement kCountHeldRows;
// Taking back: the held lines of a sale copied to the working table, then removed.
extern const Statement kTakeBackSaleLines;
extern const Statement kRemoveTakenBackLines;
// The held-sales window's list of this terminal's held sales and the lines of one.
extern const Statement kHeldSalesList;
extern const Statement kHeldSaleLines;

std::span<const Statement> heldSalesStatements();
