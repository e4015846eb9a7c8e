#include "terminal/returns/return_rules.h"

namespace {

// An entry left empty counts as 0, as the calculator entries show it.
std::optional<Currency> readEntry(const QString &text)
{
    if (text.trimmed().isEmpty())
        return Currency();
    return Currency::parse(text);
}

}  // namespace

std::optional<QString> writeReturnLine(ReturnLine &line, const QString &quantityText,
                                       const QString &priceText)
{
    const std::optional<Currency> quantity = readEntry(quantityText);
    if (!quantity || quantity->roundedTo(0) != *quantity)
        return kQuantityNotWhole;
    if (*quantity < Currency())
        return kQuantityNegative;
    if (*quantity > line.backnum)
        return kAboveReturnable;
    const Currency price = readEntry(priceText).value_or(Currency());
    const Currency refund = (*quantity * price).roundedTo(2);
    // A price too small to come to a cent would return goods for nothing.
    if (*quantity > Currency() && (price <= Currency() || refund <= Currency()))
        return kPriceNotPositive;

    line.quantity = *quantity;
    line.price = price;
    line.refund = refund;
    return std::nullopt;
}

ReturnTotals returnTotals(const std::vector<ReturnLine> &lines)
{
    ReturnTotals totals;
    for (const ReturnLine &line : lines) {
        totals.quantity += line.quantity;
        totals.refund += line.refund;
    }
    return totals;
}

bool paidOutExactly(const QString &typed, Currency refund)
{
    return readEntry(typed) == refund;
}
