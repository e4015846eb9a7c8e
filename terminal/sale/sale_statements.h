#pragma once

#include "terminal/session/statement.h"

#include <span>

// The lines of one sale in the working table.
extern const Statement kSaleItemsSelect;
// The sale-lines dataset's own insert, lock, update, read-back and delete of one line.
extern const Statement kSaleLineInsert;
extern const Statement kSaleLineLock;
extern const Statement kSaleLineUpdate;
extern const Statement kSaleLineRefresh;
extern const Statement kSaleLineDelete;
// The delete-line command's statement.
extern const Statement kDeleteSaleLine;
// Every line of a cancelled sale.
extern const Statement kCancelSaleLines;

std::span<const Statement> saleStatements();
