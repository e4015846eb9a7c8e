#pragma once

#include "pagecast/expr/value.h"

#include <QDateTime>
#include <QString>

#include <vector>

// The number and date patterns that layouts were written with.
namespace pagecast {

// FormatFloat patterns: "0", "#", ".", ",", literal text, sections split by ";".
QString formatFloat(const QString &pattern, double value);
// FormatDateTime patterns: yyyy, yy, m, mm, d, dd, h, hh, n, nn, s, ss, z, zzz, "quoted" text.
QString formatDateTime(const QString &pattern, const QDateTime &moment);
// Format: %d %s %f %n %g %e %m %x with width and precision.
QString formatText(const QString &pattern, const std::vector<Value> &arguments);
// Rounds half away from zero on the decimal digits a value prints with.
QString fixedDecimals(double value, int decimals);

}  // namespace pagecast
