#pragma once

#include "terminal/returns/return_rules.h"

#include <QString>

class Clock;
class LineIds;
class Tdm;
struct TerminalContext;

// How a return commit ended.
enum class ReturnResult {
    // Everything is written and committed under the return number.
    Committed,
    // sp_mdsale answered another val than 1: everything was rolled back.
    Refused,
    // Another till has returned some of the same goods meanwhile, so a row asks for more than
    // is still returnable: everything was rolled back; the message names the item.
    NotReturnable,
    // No return number could be had, or the store refused a statement: nothing is kept; the
    // message says why.
    Failed,
};

struct ReturnOutcome {
    ReturnResult result;
    QString returnNumber;  // empty when none was taken
    QString message;
};

// Records the return in one transaction, or nothing of it, under a new number from the sale
// counter: per row returned a return row of m_sales_d under its own line id, with the sold
// row's returnable quantity lowered only as far as zero; the terminal's and the day's return
// counters; the payment record of kind 2, paid in cash; and sp_mdsale with flag 2, whose answer
// decides. Return rows are dated by the local clock. Never throws.
ReturnOutcome CommitReturn(Tdm &dm, const TerminalContext &context, LineIds &ids,
                           const Clock &localClock, const PendingReturn &pending);
