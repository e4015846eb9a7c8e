#include "pagecast/export/purge.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace pagecast {

namespace {

bool isBlank(QChar c)
{
    return c.unicode() <= ' ';
}

bool isDue(const QFileInfo &entry, int limitMinutes, const QDateTime &now)
{
    const QDateTime written = entry.lastModified();
    if (!written.isValid())
        return true;
    const qint64 wholeMinutes = std::llabs(written.msecsTo(now)) / 60000;
    return wholeMinutes > limitMinutes;
}

}  // namespace

QString withTrailingSeparator(const QString &path)
{
    qsizetype begin = 0;
    qsizetype end = path.size();
    while (begin < end && isBlank(path[begin]))
        ++begin;
    while (end > begin && isBlank(path[end - 1]))
        --end;
    const QString trimmed = path.mid(begin, end - begin);
    if (trimmed.isEmpty() || trimmed.endsWith('/'))
        return trimmed;
    return trimmed + '/';
}

bool purgeFolder(const QString &folder, int limitMinutes)
{
    return purgeFolder(folder, limitMinutes, QDateTime::currentDateTimeUtc());
}

bool purgeFolder(const QString &folder, int limitMinutes, const QDateTime &now)
{
    if (!QFileInfo(folder).isDir())
        return true;
    const QString prefix = withTrailingSeparator(folder);
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        if (!isDue(entry, limitMinutes, now))
            continue;
        // Subfolders are never removed: they belong to whoever put them there.
        if (entry.isDir() && !entry.isSymLink())
            return false;
        // A read-only file cannot be deleted on the web servers' own system; here unlinking
        // asks only the folder, so the file's own write bit is what keeps it, as there.
        if (!entry.isSymLink() && !(entry.permissions() & QFileDevice::WriteOwner))
            return false;
        if (!QFile::remove(prefix + entry.fileName()))
            return false;
    }
    return true;
}

}  // namespace pagecast
