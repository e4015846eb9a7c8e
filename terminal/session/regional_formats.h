#pragma once

#include <QString>

// The workstation's regional settings, fixed for every text the terminal writes.
inline const QString kShortDateFormat = QStringLiteral("yyyy-MM-dd");
inline const QString kLongTimeFormat = QStringLiteral("HH:mm:ss");
inline const QString kDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
