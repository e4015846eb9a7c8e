#pragma once

#include "terminal/session/prompter.h"
#include "terminal/session/tdm.h"
#include "terminal/shift/shift_session.h"

#include <QString>

#include <functional>

// What the shift commands need from the main window.
struct MainWindowHooks {
    std::function<bool()> saleHasLines;
    std::function<QString()> saleNumber;  // as shown in saleids
    std::function<void()> closeSaleLines;
    std::function<void()> hideMainWindow;
    std::function<void()> runStartupSequence;
};

// "交 接 班": drops the open sale when the operator agrees, then hides the main window and runs
// the start-up sequence again so the next operator logs in.
void HandoverCommand(Tdm &dm, Prompter &prompter, const MainWindowHooks &window);

// "下班操作": closes the shift, then hands over as above.
void ShiftCloseCommand(ShiftSession &session, const MainWindowHooks &window);
