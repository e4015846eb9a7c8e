#pragma once

#include "terminal/printing/print_devices.h"
#include "terminal/printing/print_outcome.h"
#include "terminal/printing/print_settings.h"
#include "terminal/session/clock.h"

// The main window's "小票打印测试" (Ctrl+P, N22Click): a short test page in the current mode.
// Raw mode writes straight to the port (no file fallback, so an empty Printport fails);
// Printport "LPT1:" goes through a text output instead; printer mode draws the page with
// the local date and time. Any other isusb prints nothing.
PrintOutcome PrintTestPage(PrintDevices &devices, const PrintSettings &settings,
                           const Clock &localClock);
