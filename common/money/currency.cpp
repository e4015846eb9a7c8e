/*
 * Currency arithmetic is done on 128-bit intermediates so the exact result exists before the
 * single rounding. parse reads digits into one integer and counts its decimals in scale, then
 * shifts to ten-thousandths: it multiplies when there are four decimals or fewer and divides once
 * with ties to even when there are more. Products and quotients widen both operands and round
 * once. fits decides whether a wide value may become an int64; parse and checkedProduct use it,
 * while operator* narrows without it.
 */
#include "common/money/currency.h"

#include <cmath>
#include <limits>

namespace {

using Wide = __int128;

// numerator / denominator rounded to the nearest integer, ties to even.
Wide divideRoundingToEven(Wide numerator, Wide denominator)
{
    // A positive denominator lets the remainder fix-up below give a floor quotient. For -5 / 2,
    // C++ gives -2 rem -1, which becomes -3 rem 1; twice the remainder equals 2 and -3 is odd, so
    // the result is -2.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Wide quotient = numerator / denominator;
    Wide remainder = numerator % denominator;
    if (remainder < 0) {
        --quotient;
        remainder += denominator;
    }
    const Wide twice = remainder * 2;
    // Ties go up only when the floor quotient is odd, so 2.5 gives 2 and 3.5 gives 4.
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

bool fits(Wide value)
{
    return value >= std::numeric_limits<std::int64_t>::min()
        && value <= std::numeric_limits<std::int64_t>::max();
}

}  // namespace

std::optional<Currency> Currency::parse(QStringView text)
{
    const QStringView s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';

    Wide digits = 0;
    int scale = 0;  // decimals held in digits
    bool anyDigit = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isDigit() && c.unicode() < 0x80) {
            anyDigit = true;
            // Capping at 2^100 keeps digits * 10 + 9 well inside 128 bits; longer digit strings
            // answer nothing.
            if (digits > Wide(1) << 100)
                return std::nullopt;
            digits = digits * 10 + (c.unicode() - u'0');
            if (point)
                ++scale;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // The exponent shifts the decimal count. For "1e3", digits 1 and scale 0 become scale -3, and
    // seven multiplications by ten give 10000000 units.
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        bool ok = false;
        const int exponent = s.mid(i + 1).toInt(&ok);
        if (!ok || exponent > 30 || exponent < -30)
            return std::nullopt;
        scale -= exponent;
        i = s.size();
    }
    if (i != s.size())
        return std::nullopt;

    Wide units;
    if (scale <= 4) {
        units = digits;
        for (int k = scale; k < 4; ++k)
            units *= 10;
    } else {
        // For "0.00015", digits 15 and scale 5 give divisor 10; 1.5 is a tie and floor 1 is odd,
        // so the result is 2 units.
        Wide divisor = 1;
        for (int k = 4; k < scale; ++k)
            divisor *= 10;
        units = divideRoundingToEven(digits, divisor);
    }
    // The sign is applied after rounding the magnitude, so "-0.00025" gives -2, the mirror of
    // "0.00025".
    if (negative)
        units = -units;
    if (!fits(units))
        return std::nullopt;
    return Currency(std::int64_t(units));
}

Currency Currency::fromDouble(double value)
{
    // nearbyint rounds in the current floating mode; the default mode sends ties to even. The
    // product value * kScale is itself a rounded double.
    return Currency(std::int64_t(std::nearbyint(value * kScale)));
}

Currency Currency::operator*(Currency other) const
{
    return Currency(std::int64_t(divideRoundingToEven(Wide(units_) * other.units_, kScale)));
}

std::optional<Currency> Currency::checkedProduct(Currency other) const
{
    const Wide product = divideRoundingToEven(Wide(units_) * other.units_, kScale);
    if (!fits(product))
        return std::nullopt;
    return Currency(std::int64_t(product));
}

std::optional<Currency> Currency::dividedBy(Currency divisor, int decimals) const
{
    if (divisor.units_ == 0)
        return std::nullopt;
    // step is 10^(4 - decimals). For 10 / 3 at 2 decimals, step 100 gives 1e9 / 3e6 = 333.3, which
    // rounds to 333; times 100 that is 33300, or 3.33.
    Wide step = 1;
    for (int d = decimals; d < 4; ++d)
        step *= 10;
    // Counted in steps of the last decimal kept, then scaled back to ten-thousandths.
    return Currency(std::int64_t(
        divideRoundingToEven(Wide(units_) * kScale, Wide(divisor.units_) * step) * step));
}

Currency Currency::roundedTo(int decimals) const
{
    // The divisor is one (10000 units) and never zero, so the optional always holds a value.
    return *dividedBy(fromInteger(1), decimals);
}
