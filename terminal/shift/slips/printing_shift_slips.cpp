/*
 * Adapts the free slip-printing functions to the ShiftSlips interface. Each call passes on the
 * held data module, context, clock and devices, and gives the outcome to showPrintFailure with the
 * prompter.
 */
#include "terminal/shift/slips/printing_shift_slips.h"

#include "terminal/printing/print_outcome.h"
#include "terminal/shift/slips/shift_slips_printing.h"

void PrintingShiftSlips::PrintShiftCloseSlip(const QString &macid, const QString &posid,
                                             const QDate &businessDate, const QString &workid)
{
    // The leading :: selects the free function, not this member of the same name.
    showPrintFailure(prompter_, ::PrintShiftCloseSlip(dm_, context_, localClock_, devices_, macid,
                                                      posid, businessDate, workid));
}

void PrintingShiftSlips::PrintOperatorChangeSlip()
{
    showPrintFailure(prompter_, ::PrintOperatorChangeSlip(dm_, context_, localClock_, devices_));
}
