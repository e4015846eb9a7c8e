#pragma once

#include "terminal/session/statement.h"

#include <span>

// The lines of one sale in the working table.
extern const Statement kSaleItemsSelect;

std::span<const Statement> saleStatements();
