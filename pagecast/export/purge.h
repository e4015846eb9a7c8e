#pragma once

#include <QDateTime>
#include <QString>

namespace pagecast {

// Deletes the folder's entries whose last write lies more than `limitMinutes` whole minutes
// from now, in either direction. Stops at the first due entry it cannot delete (a subfolder
// always counts as one) and answers false; a missing folder answers true.
bool purgeFolder(const QString &folder, int limitMinutes);
bool purgeFolder(const QString &folder, int limitMinutes, const QDateTime &now);

// Trims blanks at both ends and appends "/" unless present; an empty path stays empty.
QString withTrailingSeparator(const QString &path);

}  // namespace pagecast
