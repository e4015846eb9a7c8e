#pragma once

#include <chrono>
#include <functional>

class Clock;
class PrintDevices;
class Prompter;
class QWidget;
class SaleEntry;
class Tdm;
struct TerminalContext;

// What the return command works with besides the working sale.
struct ReturnServices {
    Tdm &dm;
    const TerminalContext &context;
    Prompter &prompter;
    PrintDevices &devices;
    const Clock &localClock;
    // Shows the help window modally over the window given (F1 in the receipt number entry).
    std::function<void(QWidget *parent)> showHelp;
    // How long the refund window shows the amount paid out before both windows close.
    std::chrono::milliseconds changeDisplay = std::chrono::milliseconds(500);
};

// The return command of the main window (F7): refused while the working sale has lines or for
// an operator without the return right; otherwise the return window, the refund window, the
// commit and the return receipt. Every ending of a confirmed refund closes both windows; a
// return not recorded is told to the cashier and leaves the main window as a refused sale
// commit does; a return receipt that fails to print is told too, and the return stays
// recorded. Throws DatabaseError when the store refuses the return right's query.
void ReturnCommand(SaleEntry &sale, const ReturnServices &services, QWidget *parent);
