#pragma once

#include <QFont>
#include <QString>

// The faces the windows ask for; where one is not installed, a text face stands in, with an
// installed CJK face for the Chinese characters.
inline const QString kSongTi = QStringLiteral("宋体");
inline const QString kHeiTi = QStringLiteral("黑体");

// A window font as the forms give it: a face at a size in pixels, not points, so that it
// keeps its size on a screen of any density.
QFont windowFont(const QString &family, int pixels, bool bold = false);
