#pragma once

#include "terminal/session/statement.h"

#include <span>

// The shift's day-summary row, by store, terminal, shift, business date and machine.
extern const Statement kSlipDaySummary;

std::span<const Statement> shiftSlipsStatements();
