#pragma once

#include "common/money/currency.h"

#include <QString>
#include <QStringView>

// The number forms that screens, receipts and files show.

// Fixed decimals ("0.00" for 2): rounded half away from zero, minus sign, no separators.
QString formatFixed(Currency value, int decimals);

// The shortest general decimal text: no trailing zeros, no exponent for money-sized values.
QString formatGeneral(double value);

// The picture patterns "0.0", "0.00", "#.00" and "0.###": zeros are required digits,
// '#' optional ones; rounded half away from zero.
QString formatPattern(double value, QStringView pattern);
