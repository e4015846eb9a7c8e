#pragma once

#include "common/money/currency.h"
#include "terminal/sale/current_item.h"

#include <QString>

class Clock;
class Tdm;
struct TerminalContext;

// Results of the two item lookups.
inline constexpr int kItemFound = 0;
inline constexpr int kItemUnknown = -1;
inline constexpr int kItemShortOfStock = -2;
inline constexpr int kItemNotStocked = -3;

// Finds an item by code or barcode, checks the warehouse stock and fixes the unit, price and
// cost of its line. Every statement the store refuses throws DatabaseError.
class ItemLookup {
public:
    ItemLookup(Tdm &dm, const TerminalContext &context, const Clock &localClock);

    // Among the store's own items, with special, member and promotion prices.
    int FindStoreItem(const QString &code, bool member, CurrentItem &item);
    // Among the prices agreed with a trading partner; no other price rule applies.
    int FindPartnerItem(const QString &code, const QString &partnerId, CurrentItem &item);
    // The volume unit price that applies to the quantity, or 0.
    Currency FindGroupPrice(const QString &goodsId, const QString &barcode, Currency quantity);
    // One row of the store's error log, committed on its own.
    void LogItemError(const QString &barcode, const QString &code, const QString &message);

private:
    // Stock record, stock check and cost of the item found: the steps both lookups share.
    int checkStock(CurrentItem &item, Currency packSize);
    void logUnknownCode(const QString &code);

    Tdm &dm_;
    const TerminalContext &context_;
    const Clock &localClock_;
};
