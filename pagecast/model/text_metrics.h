#pragma once

#include <QStringView>

#include <vector>

// Glyph advances without a font engine, shared by line breaking and drawing so that lines
// land where they were counted: what takes two bytes in GBK is as wide as the font is high,
// everything else half of it (exact for 宋体, close for other faces).
namespace pagecast {

// The advance of one character (a surrogate pair counts as one).
double characterAdvance(QStringView character, double emHeight);
std::vector<double> textAdvances(QStringView text, double emHeight);
double textWidth(QStringView text, double emHeight);

// The distance from one text line to the next.
double lineStep(double emHeight, double lineSpacing);

}  // namespace pagecast
