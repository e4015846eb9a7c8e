#pragma once

#include "terminal/session/statement.h"

#include <span>

// The sale commit, in the order it sends them inside its bracket.
extern const Statement kInsertMemberConsumption;
extern const Statement kAddMemberPoints;
extern const Statement kDebitStoredValueCard;
extern const Statement kInsertStoredValueMovement;
// The working lines into the sales detail: at the payment discount's rate, or as they stand.
extern const Statement kCopyLinesToDetailAtRate;
extern const Statement kCopyLinesToDetail;
extern const Statement kReadDetailMemberDiscount;
extern const Statement kDeleteCommittedLines;
extern const Statement kAddSaleToTerminal;
extern const Statement kAddSaleToDay;
extern const Statement kInsertSalePayment;

std::span<const Statement> commitStatements();
