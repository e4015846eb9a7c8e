#pragma once

#include "common/money/currency.h"
#include "terminal/returns/return_lines.h"

#include <QString>

#include <optional>
#include <vector>

// What the cashier is told when a row's return is refused.
inline const QString kAboveReturnable = QStringLiteral("退货数量不能大于销数的数量");
inline const QString kQuantityNotWhole = QStringLiteral("退货数量必须是整数");
inline const QString kQuantityNegative = QStringLiteral("退货数量不能为负数");
inline const QString kPriceNotPositive = QStringLiteral("退货单价必须大于0");

// Checks what is typed for the line, the quantity in the quantity entry and the price in the
// price entry, and when it holds writes the quantity, the price and the refund (quantity times
// price, to the cent, ties to even) into the line. The quantity is a whole number from 0 up to
// what is still returnable (empty reads as 0); a line returned needs a price above 0 whose
// refund comes to a cent at least. Answers the refusal otherwise, leaving the line as it was.
std::optional<QString> writeReturnLine(ReturnLine &line, const QString &quantityText,
                                       const QString &priceText);

struct ReturnTotals {
    Currency quantity;
    Currency refund;
};

ReturnTotals returnTotals(const std::vector<ReturnLine> &lines);

// The amount typed in the refund window matches the refund due to the ten-thousandth.
bool paidOutExactly(const QString &typed, Currency refund);

// A return as the return entry window hands it to the refund window.
struct PendingReturn {
    QString receiptNumber;
    std::vector<ReturnLine> lines;
    ReturnTotals totals;
};
