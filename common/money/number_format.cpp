/*
 * Currency and double values are turned into display text here. formatFixed and formatPattern
 * share roundedDigits, which rounds a ten-thousandths count half away from zero. It returns
 * unsigned digits and reports the sign separately, and each caller then inserts the point and the
 * minus sign. formatPattern first turns its double into a Currency through ten-decimal text.
 * formatGeneral stays on doubles and only reshapes Qt's text.
 */
#include "common/money/number_format.h"

#include <QLocale>

#include <cmath>
#include <cstdlib>

namespace {

// |units| (ten-thousandths) rounded half away from zero to the given decimals, as digits text.
QString roundedDigits(std::int64_t units, int decimals, bool *negative)
{
    *negative = units < 0;
    // Negating in unsigned arithmetic gives even the lowest int64 a magnitude.
    unsigned long long magnitude = units < 0 ? 0ULL - static_cast<unsigned long long>(units)
                                             : static_cast<unsigned long long>(units);
    unsigned long long divisor = 1;
    for (int k = decimals; k < 4; ++k)
        divisor *= 10;
    unsigned long long scaled = magnitude / divisor;
    // Half away from zero on the magnitude: 0.005 at 2 decimals is 50 units, divisor 100, scaled
    // 0, and 50 * 2 >= 100, so it becomes 1, shown as "0.01".
    if ((magnitude % divisor) * 2 >= divisor)
        ++scaled;
    // With more than four decimals the digits are padded with zeros instead of rounded.
    for (int k = 4; k < decimals; ++k)
        scaled *= 10;
    // A value that rounds to zero loses its minus, so -0.004 shows "0.00".
    if (scaled == 0)
        *negative = false;
    return QString::number(scaled);
}

}  // namespace

QString formatFixed(Currency value, int decimals)
{
    bool negative = false;
    QString digits = roundedDigits(value.units(), decimals, &negative);
    if (decimals > 0) {
        // Left-padding keeps one digit before the point: "1" with 2 decimals becomes "001", then
        // "0.01".
        if (digits.size() <= decimals)
            digits = QString(decimals + 1 - digits.size(), u'0') + digits;
        digits.insert(digits.size() - decimals, u'.');
    }
    return negative ? u'-' + digits : digits;
}

QString formatGeneral(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits, as a double shows in general form.
    QString text = QString::number(value, 'g', 15);
    // 'g' switches to an exponent below 1e-4 and from 1e15; for 1e-5 up to 1e-4 the value is
    // redone in fixed form. The decimals are chosen so fifteen significant digits remain, for
    // example 19 decimals at 2e-5.
    if (text.contains(u'e') && std::fabs(value) >= 1e-5 && std::fabs(value) < 1e15)
        text = QString::number(value, 'f', 15 - int(std::floor(std::log10(std::fabs(value)))) - 1);
    // Zeros are trimmed only in plain text; in exponent text they may belong to the exponent.
    if (text.contains(u'.') && !text.contains(u'e')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}

QString formatPattern(double value, QStringView pattern)
{
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView whole = point < 0 ? pattern : pattern.left(point);
    const QStringView fraction = point < 0 ? QStringView() : pattern.mid(point + 1);
    // Only the counts of '0' and '#' after the point matter, not their order.
    const int required = int(fraction.count(u'0'));
    const int optional = int(fraction.count(u'#'));
    const int decimals = required + optional;

    // Round on the decimal text of the value so that 2.675 behaves as written, not as stored.
    const Currency exact = Currency::parse(QString::number(value, 'f', 10)).value_or(Currency());
    bool negative = false;
    QString digits = roundedDigits(exact.units(), decimals, &negative);
    if (digits.size() <= decimals)
        digits = QString(decimals + 1 - digits.size(), u'0') + digits;
    QString integerPart = digits.left(digits.size() - decimals);
    QString fractionPart = digits.right(decimals);
    // Optional places drop trailing zeros down to the required count: 1.5 with "0.###" gives
    // fraction "500", which becomes "5".
    while (fractionPart.size() > required && fractionPart.endsWith(u'0'))
        fractionPart.chop(1);
    // A lone integer zero is dropped when the whole part has no '0', so 0.5 with "#.00" gives
    // ".50".
    if (integerPart == QLatin1String("0") && !whole.contains(u'0'))
        integerPart.clear();
    QString text = integerPart;
    if (!fractionPart.isEmpty())
        text += u'.' + fractionPart;
    // If both parts were dropped, for example zero with a pattern of only '#', the text falls back
    // to "0".
    if (text.isEmpty())
        text = QStringLiteral("0");
    return negative ? u'-' + text : text;
}
