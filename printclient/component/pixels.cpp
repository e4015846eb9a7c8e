/*
 * Converts a length in tenths of a millimetre to device pixels: it adds 0.5, truncates toward zero
 * and clamps the result to the int range.
 */
#include "printclient/component/pixels.h"

#include <cmath>
#include <limits>

namespace ticketprint {

int toPixels(long long tenthsOfMm, int dotsPerInch)
{
    // For 2540 at 100 dpi, 254000 / 253.8 is 1000.79; adding 0.5 gives 1001.29, which truncates to
    // 1001.
    const double pixels = std::trunc(double(tenthsOfMm) * dotsPerInch / 253.8 + 0.5);
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    // The bounds are checked on the double, because converting an out-of-range double to int is
    // undefined.
    if (pixels <= kLowest)
        return std::numeric_limits<int>::min();
    if (pixels >= kHighest)
        return std::numeric_limits<int>::max();
    return static_cast<int>(pixels);
}

}  // namespace ticketprint
