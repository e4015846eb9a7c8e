#pragma once

#include "common/money/currency.h"
#include "terminal/session/tdm.h"

#include <QDate>
#include <QString>

#include <optional>

// The money of one shift's day-summary row that the slips print.
struct DaySummaryAmounts {
    Currency start;        // start_money, the float
    Currency cash;         // salexj
    Currency bankCard;     // saleyhk
    Currency storedValue;  // saleczk
    Currency returns;      // backm
    Currency counted;      // diff_money, entered at the close
};

struct DaySummaryKey {
    QString macid;
    QString posid;
    QString workid;
    QDate businessDate;
    QString hardid;
};

// A row, no row, or the database's reason for not answering.
struct DaySummaryLookup {
    std::optional<DaySummaryAmounts> row;
    QString error;

    bool failed() const { return !error.isEmpty(); }
};

// Runs on the data module's q1 and leaves it closed.
DaySummaryLookup LookUpDaySummary(Tdm &dm, const DaySummaryKey &key);
