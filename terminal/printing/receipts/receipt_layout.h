#pragma once

#include "terminal/printing/print_devices.h"
#include "terminal/printing/receipts/sale_receipt.h"

#include <QByteArray>
#include <QImage>

// The two renderings of a sales receipt: the same content, spaced for a receipt printer's
// text mode or for a page drawn on a printer. Widths count GBK bytes.

// An item's first line: its number n (from 1), ".", and the first 30 bytes of name, unit and
// any line discount. A cut may fall inside a character.
QByteArray ItemNameLine(int n, const ReceiptItem &item);
// An item's second line: code, quantity, price and amount in 13, 3, 6 and 7 bytes, each the
// last bytes of its text.
QByteArray ItemFiguresLine(const ReceiptItem &item);

// Raw rendering: lines ended by CR LF but the closing text, which three CR LF follow.
QByteArray RawSaleReceipt(const SaleReceipt &receipt);

// The bitmaps drawn above and below a drawn receipt; a null image is not drawn.
struct ReceiptBitmaps {
    QImage top;
    QImage bottom;
};

// Printer rendering, on a document already begun.
void DrawSaleReceipt(PrinterCanvas &canvas, const SaleReceipt &receipt,
                     const ReceiptBitmaps &bitmaps);
