#pragma once

class Clock;
class Prompter;
class SaveFileChooser;
class Tdm;
struct TerminalContext;

// What the sales windows work with: the store, the terminal's store and terminal numbers, the
// cashier's boxes, the local clock (today) and the save dialog of their export buttons.
struct ReportServices {
    Tdm &dm;
    const TerminalContext &context;
    Prompter &prompter;
    const Clock &localClock;
    SaveFileChooser &saveDialog;
};
