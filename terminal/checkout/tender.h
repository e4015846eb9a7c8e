#pragma once

#include "common/money/currency.h"

#include <QString>

// What the payment window hands to the commit of a sale: the sale's totals as read when the
// window opened, the tender of the last recalculation, and the texts its labels show.
struct Tender {
    // FDue and FLineDiscount are rounded to 0.1; FQuantity and FCost read as currency values.
    double FDue = 0;
    double FLineDiscount = 0;
    double FQuantity = 0;
    double FCost = 0;
    Currency FCash;
    Currency FStoredValue;
    Currency FBankCard;
    Currency FDiscount;
    // Label7 (received), Label4 (change) and Label8 (owed) as shown.
    QString received;
    QString change;
    QString owed;
};
