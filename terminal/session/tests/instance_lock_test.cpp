#include "terminal/session/instance_lock.h"

#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(InstanceLock, OneTillPerProgramFolderAndAKilledOneBlocksNothing)
{
    QTemporaryDir folder;
    QTemporaryDir otherFolder;
    {
        const InstanceLock first(folder.path());
        ASSERT_TRUE(first.held());
        EXPECT_FALSE(InstanceLock(folder.path()).held());
        EXPECT_TRUE(InstanceLock(otherFolder.path()).held());
    }
    EXPECT_TRUE(InstanceLock(folder.path()).held());

    // What a till killed with -9 leaves behind: the lock file of a process that is gone.
    QFile left(folder.filePath(QStringLiteral("tillfront.lock")));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("2147480000\ntillfront\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    left.close();
    EXPECT_TRUE(InstanceLock(folder.path()).held());
}

}  // namespace
