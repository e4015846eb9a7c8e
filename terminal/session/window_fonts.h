#pragma once

#include <QFont>
#include <QString>

// The faces the windows ask for, by the names the forms give them. The program's font rules
// (terminal/app/fonts) map each to an installed face of the same kind.
inline const QString kSongTi = QStringLiteral("宋体");
inline const QString kHeiTi = QStringLiteral("黑体");

// A window font as the forms give it: a face at a size in pixels, not points, so that it
// keeps its size on a screen of any density.
QFont windowFont(const QString &family, int pixels, bool bold = false);
