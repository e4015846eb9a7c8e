#pragma once

#include <QByteArray>
#include <QString>

namespace pagecast {

// Creates or replaces the file with `bytes`; throws RunError when that fails.
void writeOutputFile(const QString &path, const QByteArray &bytes);

}  // namespace pagecast
