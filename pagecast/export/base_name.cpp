#include "pagecast/export/base_name.h"

#include <algorithm>
#include <chrono>

namespace pagecast {

QString baseNameFor(const QString &layoutPath, quint32 tickMs)
{
    // Callers may hand over paths written for either kind of separator.
    const qsizetype folderEnd = std::max(layoutPath.lastIndexOf('/'), layoutPath.lastIndexOf('\\'));
    const QString fileName = layoutPath.mid(folderEnd + 1);
    const qsizetype dot = fileName.lastIndexOf('.');
    const QString stem = dot < 0 ? fileName : fileName.left(dot);
    return stem + '_' + QString::number(tickMs);
}

quint32 tickCountMs()
{
    // steady_clock is CLOCK_MONOTONIC on Linux: time since boot, never set back.
    const auto sinceBoot = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceBoot).count();
    return quint32(quint64(ms) & 0xFFFFFFFFu);
}

}  // namespace pagecast
