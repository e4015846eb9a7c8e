#pragma once

#include <QString>
#include <QtGlobal>

namespace pagecast {

// The layout's file name with its extension replaced by "_", then the tick count:
// daily.fr3 at tick 1234567 gives daily_1234567.
QString baseNameFor(const QString &layoutPath, quint32 tickMs);

// Milliseconds since the system started, truncated to 32 bits as the old tick counter was.
quint32 tickCountMs();

}  // namespace pagecast
