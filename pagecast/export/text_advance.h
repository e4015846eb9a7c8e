#pragma once

#include <QStringView>

#include <vector>

// Glyph advances without a font engine: what takes two bytes in GBK is as wide as the
// font is high, everything else half of it (exact for 宋体, close for other faces).
namespace pagecast {

std::vector<double> textAdvances(QStringView text, double emHeight);
double textWidth(QStringView text, double emHeight);

}  // namespace pagecast
