#pragma once

#include <QString>

class Tdm;
struct SaleEntryState;
struct Tender;
struct TerminalContext;

// How a commit of the working sale ended.
enum class CommitResult {
    // Everything is written and committed.
    Committed,
    // sp_mdsale answered another val than 1: everything was rolled back.
    Refused,
    // The store refused a statement: everything was rolled back; the message says why.
    Failed,
};

struct CommitOutcome {
    CommitResult result;
    QString message;
};

// Records the working sale shown under saleNumber in one transaction, or nothing of it: member
// consumption and points, the stored-value debit, the payment discount put onto the lines by
// context.Less, the detail copy, the delete of the working lines, the terminal's and the day's
// counters, the payment record and sp_mdsale with flag 1, whose answer decides. Never throws.
CommitOutcome CommitSale(Tdm &dm, const TerminalContext &context, const SaleEntryState &sale,
                         const Tender &tender);
