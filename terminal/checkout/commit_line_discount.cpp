/*
 * Decides which working lines absorb the payment discount and returns only those lines, already
 * edited.
 */
#include "terminal/checkout/commit_line_discount.h"

#include "terminal/checkout/commit_amounts.h"

#include <algorithm>
#include <iterator>

namespace {

bool canTake(const SaleLine &line, Currency discount)
{
    // A line can take the whole discount only when its unit price is above the discount, so the
    // new price stays positive, and when its quantity is non-zero, because takingWhole divides by
    // it.
    return line.dj > discount && line.sl != Currency();
}

SaleLine takingWhole(SaleLine line, Currency discount)
{
    line.je -= discount;
    // An amount of 30 on quantity 3 less a discount of 6 leaves 24 and a unit price of 8. If the
    // division yields nothing, the old price is kept.
    line.dj = line.je.dividedBy(line.sl, 2).value_or(line.dj);
    line.zkje = discount;
    return line;
}

SaleLine takingShare(SaleLine line, Currency rate)
{
    const Currency price = line.dj;
    // A price of 10 at rate 0.1 becomes 9. The amount becomes 9 times the quantity, and the line
    // discount becomes 1 per unit times the quantity.
    line.dj = price * (Currency::fromInteger(1) - rate);
    line.je = line.dj * line.sl;
    line.zkje = price * rate * line.sl;
    return line;
}

}  // namespace

QList<SaleLine> linesCarryingDiscount(const QList<SaleLine> &lines, const QString &less,
                                      Currency discount, Currency rate)
{
    const auto takes = [&](const SaleLine &line) { return canTake(line, discount); };
    if (less == QLatin1String("1")) {
        const auto first = std::find_if(lines.begin(), lines.end(), takes);
        if (first != lines.end())
            return {takingWhole(*first, discount)};
        QList<SaleLine> shared;
        for (const SaleLine &line : lines)
            shared.append(takingShare(line, rate));
        return shared;
    }
    if (less == QLatin1String("2")) {
        const auto last = std::find_if(lines.rbegin(), lines.rend(), takes);
        if (last != lines.rend())
            return {takingWhole(*last, discount)};
    }
    return {};
}
