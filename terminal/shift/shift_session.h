#pragma once

#include "terminal/session/clock.h"
#include "terminal/session/prompter.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"
#include "terminal/shift/shift_slips.h"

// What the shift operations work with. The server's clock answers through getdate();
// localClock stamps the texts written into records.
struct ShiftSession {
    Tdm &dm;
    TerminalContext &context;
    Prompter &prompter;
    const Clock &localClock;
    ShiftSlips &slips;
};
