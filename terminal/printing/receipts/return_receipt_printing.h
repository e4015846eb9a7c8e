#pragma once

#include "terminal/printing/print_devices.h"
#include "terminal/printing/print_outcome.h"
#include "terminal/printing/print_settings.h"
#include "terminal/printing/receipts/return_receipt.h"
#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"

// The receipt of a return just committed, its rows read back from the store on q1, printed
// in the mode of the settings whatever the print switch says, dated by the local clock.
// Never throws: a query the store refuses or a failing port, output or printer answers a
// failure; the committed return stands whatever becomes of its receipt.
PrintOutcome PrintReturnReceipt(Tdm &dm, const PrintSettings &settings, const Clock &localClock,
                                PrintDevices &devices, const ReturnReceiptTexts &texts);
