#pragma once

#include "terminal/printing/print_devices.h"
#include "terminal/printing/receipts/return_receipt.h"

#include <QByteArray>
#include <QString>

// The two renderings of a return receipt. Widths count GBK bytes.

// A row's name in the text rendering: 18 bytes, padded with blanks, cut to 18 bytes when
// its length is even and to 17 and a blank when odd. A cut never leaves half a character:
// one that would be split gives way to a blank.
QByteArray ReturnNameField(const QString &spname);

// Raw rendering: every line ended by CR LF.
QByteArray RawReturnReceipt(const ReturnReceipt &receipt);

// Printer rendering, on a document already begun.
void DrawReturnReceipt(PrinterCanvas &canvas, const ReturnReceipt &receipt);
