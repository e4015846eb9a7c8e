#pragma once

#include "common/money/currency.h"
#include "terminal/sale/sale_line.h"

#include <QList>
#include <QString>

// The working lines, in line order, that carry the payment discount as the Less setting puts it
// there, already edited; the other lines stay as they are.
// "1": the first line whose unit price is above the discount takes all of it; without one the
// discount is spread over every line at the rate. "2": the last such line takes it, or none.
// Any other setting edits no line ("3" applies the rate when the lines are copied).
// A line of no quantity cannot carry the discount: its unit price would divide by zero.
QList<SaleLine> linesCarryingDiscount(const QList<SaleLine> &lines, const QString &less,
                                      Currency discount, Currency rate);
