#pragma once

#include "terminal/printing/print_devices.h"
#include "terminal/printing/print_outcome.h"
#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"

#include <QDate>
#include <QString>

// The two shift slips, printed in the mode of the settings whatever the print switch says.
// Both read the shift's day-summary row on q1; without a row no line is printed and no
// message is due. A failing port, output, printer or query answers a failure to show; it
// never undoes what the caller has already committed.

// After a close, with the closed shift's m_poslist values.
PrintOutcome PrintShiftCloseSlip(Tdm &dm, const TerminalContext &context, const Clock &localClock,
                                 PrintDevices &devices, const QString &macid, const QString &posid,
                                 QDate businessDate, const QString &workid);

// After a handover or a new shift, with macid, posid, workid and dateno of the context.
PrintOutcome PrintOperatorChangeSlip(Tdm &dm, const TerminalContext &context,
                                     const Clock &localClock, PrintDevices &devices);
