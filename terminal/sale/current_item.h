#pragma once

#include "common/money/currency.h"

#include <QString>

// The item between its lookup and the posting of its line.
struct CurrentItem {
    QString goodsId;
    // The piece or case barcode found; after a stock refusal, the stock quantity instead.
    QString barcode;
    QString name;
    QString unit;
    Currency price;
    Currency cost;
    QString promotionMark;
    // For a member, the list price minus the member price of one unit.
    Currency memberDiscount;

    // What a failed lookup leaves behind is not an item.
    void clearFound()
    {
        goodsId.clear();
        name.clear();
        barcode.clear();
        unit.clear();
    }
};
