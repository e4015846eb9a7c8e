#pragma once

class Prompter;
class QWidget;
class SaleEntry;
class Tdm;
struct TerminalContext;

// The hold command (F2): after the cashier confirms, the sale's lines go to the held table and
// a new, empty sale starts. Member, wholesale and entry mode stay as they are.
void HoldCommand(SaleEntry &sale, Tdm &dm, Prompter &prompter);

// The take-back command (F3): with no lines in the current sale and something held, the
// cashier chooses one of this terminal's held sales, which becomes the current sale under its
// own number. A refused statement is reported here.
void TakeBackCommand(SaleEntry &sale, Tdm &dm, Prompter &prompter,
                     const TerminalContext &context, QWidget *parent = nullptr);
