/*
 * Turns a tender into the fixed amounts the commit binds, converting the tender's doubles and its
 * received and change label text to Currency.
 */
#include "terminal/checkout/commit_amounts.h"

#include "terminal/checkout/tender.h"

namespace {

Currency labelAmount(const QString &text)
{
    return Currency::parse(text).value_or(Currency());
}

}  // namespace

CommitAmounts commitAmounts(const Tender &tender, Currency bankrate)
{
    CommitAmounts a;
    a.due = Currency::fromDouble(tender.FDue);
    // A discount of 5 on 50 due gives a rate of 0.1. When the division yields no value, as when
    // nothing is due, the rate stays zero.
    if (tender.FDiscount > Currency())
        a.discountRate = tender.FDiscount.dividedBy(a.due).value_or(Currency());
    a.net = a.due - tender.FDiscount;
    a.cashKept = a.due - tender.FBankCard - tender.FStoredValue - tender.FDiscount;
    a.points = a.net.roundedTo(0);
    a.lineDiscount = Currency::fromDouble(tender.FLineDiscount);
    a.quantity = Currency::fromDouble(tender.FQuantity);
    a.cost = Currency::fromDouble(tender.FCost);
    a.received = labelAmount(tender.received);
    a.change = labelAmount(tender.change);
    a.bankCardIn = tender.FBankCard * bankrate;
    return a;
}
