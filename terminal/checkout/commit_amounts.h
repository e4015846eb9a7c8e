#pragma once

#include "common/money/currency.h"

struct Tender;

// The amounts a sale is recorded with, fixed before its bracket opens, all at four decimals.
struct CommitAmounts {
    // The amount due as its exact 0.1 amount.
    Currency due;
    // The payment discount over the amount due; zero without a discount, and zero when nothing
    // is due, where no rate exists.
    Currency discountRate;
    // What the sale brings in: due less the payment discount.
    Currency net;
    // Cash tendered less change, in effect: due less card, stored value and discount.
    Currency cashKept;
    // The net amount as a whole number, ties to even.
    Currency points;
    Currency lineDiscount;
    Currency quantity;
    Currency cost;
    // The received and change labels as numbers; zero when a label does not read as one.
    Currency received;
    Currency change;
    // The bank card's payment at the store's bank-card rate.
    Currency bankCardIn;
};

CommitAmounts commitAmounts(const Tender &tender, Currency bankrate);
