/*
 * Checks Tdm. It reads Link.ini into the TerminalContext and its own settings, and chooses SQLite
 * when EmbeddedStore is set and SQL Server otherwise. On the store, getdate() answers from the
 * settable clock. Calling OpenDatabase again rereads the settings and keeps the connection. The
 * tests also cover the allowzero rule, the failure messages and a caption that is built before any
 * connection is tried.
 */
#include "terminal/session/tdm.h"
#include "terminal/session/testing/minimal_store.h"
#include "terminal/session/testing/test_application.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A named statement with two SQL texts, both getdate(). The test shows the SQLite connection
// answering it from serverClock.
const Statement kServerTime{u"ServerTime", u"select getdate()", u"select getdate()"};

class TdmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureTestApplication();
    }

    void writeLink(const QByteArray &content)
    {
        QFile file(dir.filePath(QStringLiteral("Link.ini")));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }

    void createEmptyStore(const QString &name) { ASSERT_TRUE(createMinimalStore(dir.filePath(name))); }

    QTemporaryDir dir;
    SettableClock serverClock{QDateTime(QDate(2026, 12, 12), QTime(13, 0))};
    TerminalContext context;
};

TEST_F(TdmTest, EmbeddedStoreOpensAndAnswersTheServerClock)
{
    createEmptyStore(QStringLiteral("store.db"));
    // Printport is present but empty, and it must stay empty in the context.
    writeLink("[POS]\r\nEmbeddedStore=store.db\r\nPrintport=\r\nisusb=1\r\nPrintername=Kitchen\r\n"
              "Less=3\r\nqq=12345\r\n");
    Tdm dm(dir.path(), serverClock);
    ASSERT_TRUE(dm.OpenDatabase(context));
    EXPECT_EQ(dm.dialect(), Dialect::Sqlite);
    EXPECT_EQ(context.Printport, QString());
    EXPECT_EQ(context.isusb, QStringLiteral("1"));
    EXPECT_EQ(context.Printername, QStringLiteral("Kitchen"));
    EXPECT_EQ(context.Less, QStringLiteral("3"));
    EXPECT_TRUE(dm.caption().endsWith(QStringLiteral("技术支持咨询 QQ :12345")));

    ASSERT_TRUE(dm.prepare(dm.q1(), kServerTime));
    ASSERT_TRUE(dm.q1().exec() && dm.q1().next());
    // The clock is changed after prepare, and a second exec shows the new time, so getdate() reads
    // the clock on each call.
    EXPECT_EQ(dm.q1().value(0).toString(), QStringLiteral("2026-12-12 13:00:00.000"));
    serverClock.set(QDateTime(QDate(2026, 12, 11), QTime(23, 0)));
    ASSERT_TRUE(dm.q1().exec() && dm.q1().next());
    EXPECT_EQ(dm.q1().value(0).toString(), QStringLiteral("2026-12-11 23:00:00.000"));
}

TEST_F(TdmTest, SecondOpenRereadsSettingsAndKeepsTheConnection)
{
    createEmptyStore(QStringLiteral("store.db"));
    writeLink("[POS]\r\nEmbeddedStore=store.db\r\nallowzero=0\r\n");
    Tdm dm(dir.path(), serverClock);
    ASSERT_TRUE(dm.OpenDatabase(context));
    EXPECT_FALSE(dm.allowZero());
    // A temp table lives only on its own connection, so finding it after the second open shows the
    // connection was kept.
    QSqlQuery(dm.UniConnection1()).exec(QStringLiteral("create temp table marker(x)"));

    writeLink("[POS]\r\nEmbeddedStore=store.db\r\nallowzero=yes\r\n");
    ASSERT_TRUE(dm.OpenDatabase(context));
    EXPECT_TRUE(dm.allowZero());
    EXPECT_TRUE(QSqlQuery(dm.UniConnection1()).exec(QStringLiteral("select * from marker")));
}

TEST_F(TdmTest, AllowZeroIsSetByAnythingButExactlyZero)
{
    createEmptyStore(QStringLiteral("store.db"));
    const struct {
        QByteArray line;
        bool allowed;
    } cases[] = {{"", false}, {"allowzero=0\r\n", false}, {"allowzero=1\r\n", true},
                 {"allowzero=yes\r\n", true}, {"allowzero=\r\n", true}, {"allowzero=00\r\n", true}};
    for (const auto &c : cases) {
        writeLink("[POS]\r\nEmbeddedStore=store.db\r\n" + c.line);
        Tdm dm(dir.path(), serverClock);
        ASSERT_TRUE(dm.OpenDatabase(context));
        EXPECT_EQ(dm.allowZero(), c.allowed) << c.line.constData();
    }
}

TEST_F(TdmTest, MissingStoreFileIsNotConnected)
{
    writeLink("[POS]\r\nEmbeddedStore=absent.db\r\n");
    Tdm dm(dir.path(), serverClock);
    EXPECT_FALSE(dm.OpenDatabase(context));
    // Only the first line of the message is compared. No empty store file may be created for a
    // path that does not exist.
    EXPECT_EQ(dm.openFailure().section(u'\n', 0, 0), kCheckSettingsMessage);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("absent.db"))));
}

TEST_F(TdmTest, UnreachableSqlServerAnswersFalse)
{
    writeLink("[POS]\r\nSERVER=127.0.0.1,1\r\n");
    Tdm dm(dir.path(), serverClock);
    EXPECT_FALSE(dm.OpenDatabase(context));
    // Without EmbeddedStore the SQL Server dialect is chosen, even though the connection fails.
    EXPECT_EQ(dm.dialect(), Dialect::SqlServer);
}

TEST_F(TdmTest, SettingsFileThatCannotBeWrittenIsReported)
{
    // A folder in place of Link.ini makes both reading and writing impossible.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Link.ini")));
    Tdm dm(dir.path(), serverClock);
    EXPECT_FALSE(dm.OpenDatabase(context));
    EXPECT_TRUE(dm.openFailure().startsWith(kCheckSettingsMessage + u'\n'));
    EXPECT_TRUE(dm.openFailure().contains(dir.filePath(QStringLiteral("Link.ini"))));
}

TEST_F(TdmTest, CaptionIsComposedBeforeTheConnectionAndKeepsASaneLength)
{
    // qq is 20 MiB of '7' and absent.db does not exist, so the open fails, yet the caption is
    // still built.
    writeLink("[POS]\r\nEmbeddedStore=absent.db\r\nlinktel=0571-88886666\r\nqq="
              + QByteArray(20 * 1024 * 1024, '7') + "\r\n");
    Tdm dm(dir.path(), serverClock);
    EXPECT_FALSE(dm.OpenDatabase(context));
    EXPECT_TRUE(dm.caption().startsWith(QStringLiteral("Corvela零售平台 TILLMAX 管理软件 V4.53  技术支持咨询 QQ :777")));
    EXPECT_TRUE(dm.caption().endsWith(QStringLiteral("  联系电话:0571-88886666")));
    // The caption keeps its start and its phone ending but stays under 200 characters, so the huge
    // QQ value is cut.
    EXPECT_LT(dm.caption().size(), 200);
}

}  // namespace
