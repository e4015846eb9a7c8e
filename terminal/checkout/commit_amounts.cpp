#include "terminal/checkout/commit_amounts.h"

#include "terminal/checkout/tender.h"

namespace {

using Wide = __int128;

Currency labelAmount(const QString &text)
{
    return Currency::parse(text).value_or(Currency());
}

}  // namespace

CommitAmounts commitAmounts(const Tender &tender, Currency bankrate)
{
    CommitAmounts a;
    a.due = Currency::fromDouble(tender.FDue);
    if (tender.FDiscount > Currency())
        a.discountRate = tender.FDiscount.dividedBy(a.due).value_or(Currency());
    a.net = a.due - tender.FDiscount;
    a.cashKept = a.due - tender.FBankCard - tender.FStoredValue - tender.FDiscount;
    a.points = roundedToEven(a.net, 0);
    a.lineDiscount = Currency::fromDouble(tender.FLineDiscount);
    a.quantity = Currency::fromDouble(tender.FQuantity);
    a.cost = Currency::fromDouble(tender.FCost);
    a.received = labelAmount(tender.received);
    a.change = labelAmount(tender.change);
    a.bankCardIn = tender.FBankCard * bankrate;
    return a;
}

Currency roundedToEven(Currency value, int decimals)
{
    return *quotientRoundedToEven(value, Currency::fromInteger(1), decimals);
}

std::optional<Currency> quotientRoundedToEven(Currency dividend, Currency divisor, int decimals)
{
    if (divisor == Currency())
        return std::nullopt;
    std::int64_t step = 1;
    for (int d = decimals; d < 4; ++d)
        step *= 10;
    // In steps of the last decimal kept: dividend / divisor * 10^decimals.
    Wide numerator = Wide(dividend.units()) * Currency::kScale;
    Wide denominator = Wide(divisor.units()) * step;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Wide quotient = numerator / denominator;
    Wide remainder = numerator % denominator;
    if (remainder < 0) {
        --quotient;
        remainder += denominator;
    }
    if (2 * remainder > denominator || (2 * remainder == denominator && quotient % 2 != 0))
        ++quotient;
    return Currency::fromUnits(std::int64_t(quotient * step));
}
