#pragma once

#include "pagecast/model/prepared_report.h"

#include <QString>
#include <QStringList>

// Line breaking without a window system: widths are the fixed advances the page pictures
// are drawn with (one em for a character GBK writes in two bytes, half an em otherwise).
namespace pagecast {

double estimatedTextWidth(QStringView text, const FontSpec &font);
double lineHeight(const FontSpec &font, double lineSpacing);

// Splits at CR LF / LF, then (when wrapping) breaks each line to fit the width:
// after blanks and between full-width characters.
QStringList breakLines(const QString &text, const FontSpec &font, double width, bool wordWrap);

}  // namespace pagecast
