#pragma once

#include "terminal/session/prompter.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"

#include <QString>

// A summary value preceded by blanks: twice (8 - its GBK byte length) when shorter than 8 bytes.
QString padSummaryValue(const QString &value);

// Shows the running totals of the shift context.buyid names; an empty box when it has none.
void ShowShiftSummary(Tdm &dm, const TerminalContext &context, Prompter &prompter);
