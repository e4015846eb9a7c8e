#include "terminal/session/instance_lock.h"

#include "terminal/session/program_folder.h"

InstanceLock::InstanceLock(const QString &programFolder)
    : file_(fileInFolder(programFolder, QStringLiteral("tillfront.lock")))
{
    // Only a lock whose process is gone is stale; a running till holds its lock for days.
    file_.setStaleLockTime(0);
    held_ = file_.tryLock(0);
}
