#pragma once

#include "terminal/printing/print_devices.h"
#include "terminal/printing/print_outcome.h"
#include "terminal/printing/print_settings.h"
#include "terminal/printing/receipts/sale_receipt.h"
#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"

// The sales receipt of a sale just committed, read back from the store (detail rows and
// payment record on q1) and printed in the mode of the settings, dated by the local clock.
// The member line is printed only for a member sale. Never throws: a query the store refuses,
// a bitmap that does not load or a failing port, output or printer answers a failure to show;
// the committed sale stands whatever becomes of its receipt.
PrintOutcome PrintSaleReceipt(Tdm &dm, const PrintSettings &settings, const Clock &localClock,
                              PrintDevices &devices, bool memberSale,
                              const SaleReceiptTexts &texts);
