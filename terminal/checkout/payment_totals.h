#pragma once

#include "common/money/currency.h"

#include <QString>

class Tdm;
struct TerminalContext;

// The working sale as the store sums its lines; a sale without lines sums to zero.
struct SaleTotals {
    double amount = 0;        // sum(je)
    double lineDiscount = 0;  // sum(zkje)
    Currency cost;            // sum(cb*sl)
    Currency quantity;        // sum(sl)
};

// Both throw DatabaseError when the store refuses the statement.

// The shift record id of the terminal's m_poslist row into context.buyid; empty without a row.
void RefreshTerminalBuyId(Tdm &dm, TerminalContext &context);
SaleTotals ReadSaleTotals(Tdm &dm, const QString &saleNumber);
