#pragma once

#include "terminal/printing/print_devices.h"
#include "terminal/printing/print_outcome.h"

#include <QString>

#include <functional>

// Printer mode: the printout draws on a page of the printer chosen by Printername.

// The paper a printout asks for; the driver gets it in tenths of these units.
struct PaperSize {
    int width;
    int height;
};

using DrawPrintout = std::function<PrintOutcome(PrinterCanvas &canvas)>;

// Selects the printer, sets the paper, begins the document, lets the printout draw and ends
// the document. A drawing that fails drops the document.
PrintOutcome PrintOnPrinter(PrintDevices &devices, const QString &Printername, PaperSize paper,
                            const DrawPrintout &draw);
