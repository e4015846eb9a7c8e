#pragma once

// Lengths reach the component in tenths of a millimetre.
namespace ticketprint {

// trunc(v × dpi / 253.8 + 0.5): the factor 253.8, not 254, is what shops' layouts are measured
// against. Results beyond the int range saturate.
int toPixels(long long tenthsOfMm, int dotsPerInch);

}  // namespace ticketprint
