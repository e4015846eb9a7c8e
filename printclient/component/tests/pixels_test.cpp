/*
 * Checks how toPixels turns tenths of a millimetre into printer pixels, using 253.8 tenths per
 * inch. Each case is traced through toPixels at a given dpi.
 */
#include "printclient/component/pixels.h"

#include <gtest/gtest.h>

#include <limits>

namespace ticketprint {
namespace {

TEST(Pixels, ConvertTenthsOfAMillimetreWithTheFactor2538)
{
    struct Case {
        long long tenths;
        int dpi;
        int pixels;
    };
    // Positive lengths round to the nearest pixel: 2*100/253.8 is 0.788, giving 1, and
    // 800*203/253.8 is 639.87, giving 640. The negative case gives -1000, not -1001. Results
    // beyond the int range stop at its limits.
    const Case cases[] = {
        {2540, 100, 1001},  // 1001.29: 253.8 makes lengths a little longer than 254 would
        {0, 600, 0},
        {1, 100, 0},        // 0.394
        {2, 100, 1},        // 0.788 rounds up
        {2538, 300, 3000},
        {800, 203, 640},    // 639.87
        {-2540, 100, -1000},  // -1000.79 truncates towards zero
        {std::numeric_limits<int>::max(), 1200, std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::min(), 1200, std::numeric_limits<int>::min()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toPixels(c.tenths, c.dpi), c.pixels) << c.tenths << " at " << c.dpi;
}

}  // namespace
}  // namespace ticketprint
