#pragma once

#include "common/money/currency.h"

#include <QString>

class QAbstractItemModel;

// What the summary window shows under each grid: the quantities and the money of its rows.
struct ItemTotals {
    Currency number;
    Currency money;
};

// Each row's goods_number and goods_money taken to four decimals before it is added; a grid
// without rows totals zero.
ItemTotals totalItems(const QAbstractItemModel *rows);

// A total as the summary window shows it: the shortest general number text.
QString totalText(Currency total);
