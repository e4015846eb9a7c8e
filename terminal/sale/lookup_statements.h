#pragma once

#include "terminal/session/statement.h"

#include <span>

// Item lookup: the store's items, a trading partner's items, stock, promotions, volume
// prices and the item error log.
extern const Statement kStorePieceItem;
extern const Statement kStoreCaseItem;
extern const Statement kPartnerPieceItem;
extern const Statement kPartnerCaseItem;
extern const Statement kItemStock;
extern const Statement kPiecePromotion;
extern const Statement kCasePromotion;
extern const Statement kGroupPrice;
extern const Statement kItemErrorInsert;

std::span<const Statement> lookupStatements();
