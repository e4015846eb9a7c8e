#pragma once

#include "common/money/currency.h"
#include "terminal/checkout/tender.h"

#include <QString>
#include <QStringView>

#include <optional>

struct SaleTotals;

// The texts of the payment window's four entries.
struct TenderEntries {
    QString cash;         // RxCalcEdit1
    QString storedValue;  // RxCalcEdit2
    QString bankCard;     // RxCalcEdit3
    QString discount;     // Edit1
};

// What the payment window works on: the tender, and the two labels the commit does not read.
struct TenderState {
    Tender tender;
    QString due;       // Label2
    QString discount;  // Label10
};

// A tender the rules refuse, told as a plain message or, when warning, in a box captioned
// "提示" with the exclamation icon.
struct TenderRefusal {
    QString text;
    bool warning = false;
};

// An entry as an amount; text that is not a number reads as -1.
Currency ReadTenderEntry(QStringView text);

// A total the store summed, rounded to 0.1 with ties to even as a currency value.
double RoundToTenth(double amount);

// The window just opened on the sale: nothing tendered, a positive amount due wholly owed, a
// negative one paid out as change.
TenderState OpenTender(const SaleTotals &totals);

// Enter in an entry: takes the four entries as the tender and shows what it comes to. A refused
// reading changes nothing, so the labels and the amounts a commit uses never disagree.
std::optional<TenderRefusal> RecalcTender(TenderState &state, const TenderEntries &entries);

// Tender and discount beyond the amount due while a card carries part of it.
bool OverCollects(const Tender &tender);

// What stops the tender from being settled; nothing when it may be committed.
std::optional<TenderRefusal> SettleRefusal(const Tender &tender, bool memberIdentified);
