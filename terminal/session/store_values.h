#pragma once

#include "common/money/currency.h"
#include "terminal/session/tdm.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// How values cross between the till and either store.

// A money column as a four-decimal value; NULL reads as zero. A driver may hand an amount
// over as text or as a double.
Currency readMoney(const QVariant &value);
// A date column, or date text "yyyy-mm-dd" as the server writes it; invalid when NULL.
QDate readDate(const QVariant &value);
// A date-time column, or date-time text with or without milliseconds.
QDateTime readDateTime(const QVariant &value);

// A business date for a datetime column: typed for SQL Server, the stored text form on the
// embedded store.
QVariant dateParameter(Dialect dialect, QDate date);
// A moment for a datetime column, to the second, in the same two forms.
QVariant dateTimeParameter(Dialect dialect, const QDateTime &moment);
// A money value for an amount column, exact to four decimals.
QString moneyParameter(Currency value);
