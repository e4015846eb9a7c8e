/*
 * Checks how Tdm opens the embedded SQLite store named in Link.ini: it opens with the WAL journal
 * and FULL sync, or it fails with a message that names the cause. Each test gets its own temporary
 * folder, and SetUp writes a Link.ini there pointing EmbeddedStore at store.db. Each test then
 * builds, damages or locks that store before a fresh Tdm opens it. The permission test runs its
 * Tdm in a death-test child process that gives up root, so that file modes apply.
 */
#include "terminal/session/tdm.h"
#include "terminal/session/testing/minimal_store.h"
#include "terminal/session/testing/test_application.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

class EmbeddedStoreConnectionTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ensureTestApplication();
        // The EmbeddedStore path is relative to the temporary folder, so every test only needs to
        // vary store.db itself.
        writeFile(QStringLiteral("Link.ini"), "[POS]\r\nEmbeddedStore=store.db\r\n");
    }

    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        // An ASSERT inside a void helper returns only from this helper. The calling test goes on,
        // with the failure already recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void createStore() { ASSERT_TRUE(createMinimalStore(dir.filePath(QStringLiteral("store.db")))); }

    void createOtherDatabase()
    {
        // The two extra statements run on a valid store, so the result opens as an SQLite file but
        // lacks m_poslist and holds an unrelated table.
        ASSERT_TRUE(createMinimalStore(dir.filePath(QStringLiteral("store.db")),
                                       {QStringLiteral("drop table m_poslist"),
                                        QStringLiteral("create table recipes (name text)")}));
    }

    QTemporaryDir dir;
    // Every Tdm built here takes this clock as its source of server time.
    SettableClock serverClock{QDateTime(QDate(2026, 12, 12), QTime(13, 0))};
    TerminalContext context;
};

// One broken-store case. make builds the fault in the fixture's folder, says is text the failure
// message must contain, and driverSays is the SQLite driver's own text, left as a null QString
// where no driver text is checked.
struct BrokenStore {
    const char *name;
    std::function<void(EmbeddedStoreConnectionTest &)> make;
    QString says;
    QString driverSays;
};

TEST_F(EmbeddedStoreConnectionTest, ABrokenStoreIsExplainedInChineseWithTheDriversText)
{
    // The three faults are no file at all, 4096 bytes of 'x' that SQLite rejects as not a
    // database, and a real SQLite file that is not a store.
    const BrokenStore cases[] = {
        {"missing", [](EmbeddedStoreConnectionTest &) {}, QStringLiteral("请检查连接参数文件 Link.ini"),
         QString()},
        {"not a database",
         [](EmbeddedStoreConnectionTest &t) {
             t.writeFile(QStringLiteral("store.db"), QByteArray(4096, 'x'));
         },
         QStringLiteral("已损坏或不是数据文件"), QStringLiteral("file is not a database")},
        {"a database of something else",
         [](EmbeddedStoreConnectionTest &t) { t.createOtherDatabase(); },
         QStringLiteral("不是门店数据库"), QString()},
    };
    for (const BrokenStore &broken : cases) {
        SCOPED_TRACE(broken.name);
        // Each case starts without store.db. For the "missing" case this removal is the whole
        // setup, since its make does nothing.
        QFile::remove(dir.filePath(QStringLiteral("store.db")));
        broken.make(*this);
        // A new Tdm per case keeps one case's failure state out of the next.
        Tdm dm(dir.path(), serverClock);
        EXPECT_FALSE(dm.OpenDatabase(context));
        EXPECT_FALSE(dm.isOpen());
        // On failure, the whole message is streamed so the real text can be compared with the
        // expected fragment.
        EXPECT_TRUE(dm.openFailure().contains(broken.says)) << dm.openFailure().toStdString();
        EXPECT_TRUE(dm.openFailure().contains(broken.driverSays)) << dm.openFailure().toStdString();
    }
}

TEST_F(EmbeddedStoreConnectionTest, AStoreOpensInTheWriteAheadJournalWithFullSync)
{
    createStore();
    Tdm dm(dir.path(), serverClock);
    ASSERT_TRUE(dm.OpenDatabase(context)) << dm.openFailure().toStdString();
    QSqlQuery q(dm.UniConnection1());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("wal"));
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA synchronous")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 2) << "FULL";
}

// Root writes anywhere; file rights only bind an ordinary account.
void dropRootRights()
{
    // Root ignores file modes, so the process switches to group and user 65534. The group goes
    // first, because after setuid the process can no longer change its group. Exit code 2 keeps
    // this failure apart from the test's own 0 and 1.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
        std::exit(2);
}

// Each pass makes one file read-only and the other writable, so only the chosen file can be the
// cause. Running inside EXPECT_EXIT keeps the loss of root rights inside the child process.
TEST_F(EmbeddedStoreConnectionTest, UnwritableStoreOrSettingsStopTheTillBeforeAnyShift)
{
    createStore();
    using P = QFileDevice::Permission;
    const QFileDevice::Permissions readOnly = P::ReadOwner | P::ReadGroup | P::ReadOther;
    const QFileDevice::Permissions everyone = readOnly | P::ExeOwner | P::ExeGroup | P::ExeOther;
    // The folder is writable for everyone, so the failure must come from the file's own mode and
    // not from the folder.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), everyone | P::WriteOwner | P::WriteGroup | P::WriteOther));
    for (const QString &file : {QStringLiteral("Link.ini"), QStringLiteral("store.db")}) {
        SCOPED_TRACE(file.toStdString());
        const QString other = file == QStringLiteral("Link.ini") ? QStringLiteral("store.db")
                                                                 : QStringLiteral("Link.ini");
        // This gives write access back to the file made read-only in the previous pass, e.g.
        // Link.ini before the store.db pass.
        ASSERT_TRUE(QFile::setPermissions(dir.filePath(other), readOnly | P::WriteOwner | P::WriteGroup
                                                                   | P::WriteOther));
        ASSERT_TRUE(QFile::setPermissions(dir.filePath(file), readOnly));
        // For Link.ini the message must hold the settings-check line, then a second line about
        // writing. For store.db a single fragment is enough.
        const QString expected = file == QStringLiteral("Link.ini")
            ? QStringLiteral("请检查连接参数文件 Link.ini\n无法写入参数文件")
            : QStringLiteral("不可写入");
        // The child builds its own TerminalContext and Tdm, and exits with 0 only if the open
        // failed with the expected text.
        EXPECT_EXIT(
            {
                dropRootRights();
                TerminalContext context;
                Tdm dm(dir.path(), serverClock);
                const bool opened = dm.OpenDatabase(context);
                std::exit(!opened && dm.openFailure().contains(expected) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

}  // namespace
