#pragma once

#include "pagecast/model/prepared_report.h"

#include <QString>
#include <QStringList>

// Line breaking without a windowing session: widths come from fixed per-character
// ratios of the font height (full-width characters take one em), which is close
// enough for the sans and song faces layouts use and keeps start-up cheap.
namespace pagecast {

double estimatedTextWidth(QStringView text, const FontSpec &font);
double lineHeight(const FontSpec &font, double lineSpacing);

// Splits at CR LF / LF, then (when wrapping) breaks each line to fit the width:
// after blanks and between full-width characters.
QStringList breakLines(const QString &text, const FontSpec &font, double width, bool wordWrap);

}  // namespace pagecast
