#pragma once

#include <QString>

class Clock;
class PrintDevices;
class PrintSwitch;
class Prompter;
class QWidget;
class SaleEntry;
class Tdm;
struct TerminalContext;

// What the checkout command works with besides the working sale.
struct CheckoutServices {
    Tdm &dm;
    TerminalContext &context;
    Prompter &prompter;
    PrintDevices &devices;
    const Clock &localClock;
    const PrintSwitch &printSwitch;
};

// The checkout command of the main window: the payment window over the working sale, then the
// commit, the change, the receipt and the next sale. A sale the store did not record stays open
// on the main window, and the cashier is told. Throws DatabaseError when the store refuses a
// statement while the payment window opens.
void CheckoutCommand(SaleEntry &sale, const CheckoutServices &services, QWidget *parent);
