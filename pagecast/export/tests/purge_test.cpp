/*
 * Tests purgeFolder at the whole-minute boundary in both directions, its stop at a due subfolder
 * or an undeletable file in listing order, and its answer for a missing folder, and tests
 * withTrailingSeparator on padded paths. The fixture fixes `now` once, so file times and the purge
 * reference agree to the second.
 */
#include "pagecast/export/purge.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

using pagecast::purgeFolder;

class Purge : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const QDateTime now = QDateTime::currentDateTime();

    // Writes one byte and sets the modification time to `now` minus the given seconds, so a
    // negative value places the file in the future; the byte is flushed before the time is set.
    void makeFile(const QString &name, qint64 secondsBeforeNow)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.flush();
        ASSERT_TRUE(file.setFileTime(now.addSecs(-secondsBeforeNow), QFileDevice::FileModificationTime));
    }
    bool exists(const QString &name) const { return QFileInfo::exists(dir.filePath(name)); }
};

// With a limit of 5, an entry 5 min 59 s away counts as 5 whole minutes and stays, while one 6 min
// away is deleted. A hidden file is purged like any other.
TEST_F(Purge, DeletesWhatIsSixWholeMinutesAwayEitherWay)
{
    const struct {
        const char *name;
        qint64 secondsOld;
        bool kept;
    } cases[] = {
        {"fresh.emf", 0, true},
        {"almost.emf", 5 * 60 + 59, true},
        {"due.emf", 6 * 60, false},
        {"old.xls", 3600, false},
        {".hidden", 3600, false},
        {"future_almost.emf", -(5 * 60 + 59), true},
        {"future.emf", -6 * 60, false},
    };
    for (const auto &c : cases)
        makeFile(c.name, c.secondsOld);
    EXPECT_TRUE(purgeFolder(dir.path(), 5, now));
    for (const auto &c : cases)
        EXPECT_EQ(exists(c.name), c.kept) << c.name;
}

TEST_F(Purge, DueSubfolderStopsIt)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("keep"));
    // Ten minutes ahead, the new subfolder is due and cannot be deleted, so purge answers false;
    // measured from the real time, it is young, is skipped, and purge answers true.
    const QDateTime later = QDateTime::currentDateTime().addSecs(10 * 60);
    EXPECT_FALSE(purgeFolder(dir.path(), 5, later));
    EXPECT_TRUE(exists("keep"));
    EXPECT_TRUE(purgeFolder(dir.path(), 5)) << "a young subfolder is skipped";
}

TEST_F(Purge, StopsAtTheSubfolderInListingOrder)
{
    const QStringList files = {"a.emf", "m.emf", "z.emf", "0.xls", "k.emf"};
    for (const QString &name : files)
        makeFile(name, 3600);
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));

    QStringList listed;
    // The listing uses the same filters in QDirIterator's order; each entry listed before `sub`
    // must be gone, and `sub` and every entry after it must stay.
    for (QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); it.hasNext();)
        listed << QFileInfo(it.next()).fileName();
    const qsizetype subAt = listed.indexOf("sub");

    EXPECT_FALSE(purgeFolder(dir.path(), 5, now.addSecs(600)));
    for (qsizetype i = 0; i < listed.size(); ++i)
        EXPECT_EQ(exists(listed[i]), i >= subAt) << listed[i].toStdString() << " listed at " << i;
}

TEST_F(Purge, DueReadOnlyFileStopsItAndStays)
{
    makeFile("only.emf", 3600);
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("only.emf"), QFileDevice::ReadOwner | QFileDevice::ReadGroup
                                                                  | QFileDevice::ReadOther));
    // A due file that cannot be deleted ends the purge with false, and the file stays in place.
    EXPECT_FALSE(purgeFolder(dir.path(), 5, now.addSecs(600)));
    EXPECT_TRUE(exists("only.emf"));
}

TEST_F(Purge, MissingFolderCountsAsDone)
{
    EXPECT_TRUE(purgeFolder(dir.filePath("nowhere"), 5));
}

TEST(TrailingSeparator, TrimsAndAppendsOnce)
{
    const struct {
        QString path;
        QString expected;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"/srv/out", "/srv/out/"},
        {" /srv/out/ ", "/srv/out/"},
        {"\t/srv/my out\n", "/srv/my out/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pagecast::withTrailingSeparator(c.path), c.expected) << c.path.toStdString();
}

}  // namespace
