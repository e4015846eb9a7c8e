/*
 * Declares the named statements that the shift operations prepare on the data module. They cover
 * opening, handing over and recording a shift, closing it with the counted money, and reading its
 * running totals.
 */
#pragma once

#include "terminal/session/statement.h"

#include <span>

// Shift start, handover, close and summary.
extern const Statement kReadShiftState;
extern const Statement kHandShiftOver;
extern const Statement kFindNextPlannedShift;
extern const Statement kRaiseShiftRecordCounter;
extern const Statement kReadShiftRecordCounter;
extern const Statement kInsertShiftRecord;
extern const Statement kDeleteDaySummary;
extern const Statement kInsertDaySummary;
extern const Statement kOpenShiftOnTerminal;
extern const Statement kDeleteWorkingSale;

extern const Statement kReadShiftToClose;
extern const Statement kPlannedShiftEnd;
extern const Statement kCloseShiftOnTerminal;
extern const Statement kFindDaySummary;
extern const Statement kWriteCountedMoney;
extern const Statement kEndShiftRecordMemo;

extern const Statement kReadShiftSummary;

// The statements above as one read-only span.
std::span<const Statement> shiftStatements();
