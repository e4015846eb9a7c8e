#pragma once

#include "terminal/printing/print_devices.h"
#include "terminal/session/clock.h"
#include "terminal/session/prompter.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"
#include "terminal/shift/shift_slips.h"

// The shift operations' slips on the terminal's printing devices. A slip that cannot be
// printed is reported with a message and the shift goes on as committed.
class PrintingShiftSlips final : public ShiftSlips {
public:
    PrintingShiftSlips(Tdm &dm, const TerminalContext &context, Prompter &prompter,
                       const Clock &localClock, PrintDevices &devices)
        : dm_(dm), context_(context), prompter_(prompter), localClock_(localClock), devices_(devices)
    {
    }

    void PrintShiftCloseSlip(const QString &macid, const QString &posid, const QDate &businessDate,
                             const QString &workid) override;
    void PrintOperatorChangeSlip() override;

private:
    Tdm &dm_;
    const TerminalContext &context_;
    Prompter &prompter_;
    const Clock &localClock_;
    PrintDevices &devices_;
};
