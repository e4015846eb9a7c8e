#include "terminal/session/tdm.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const Statement kServerTime{u"ServerTime", u"select getdate()", u"select getdate()"};

class TdmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "tdm_test";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }

    void writeLink(const QByteArray &content)
    {
        QFile file(dir.filePath(QStringLiteral("Link.ini")));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }

    void createEmptyStore(const QString &name)
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
    }

    QTemporaryDir dir;
    SettableClock serverClock{QDateTime(QDate(2026, 12, 12), QTime(13, 0))};
    TerminalContext context;
};

TEST_F(TdmTest, EmbeddedStoreOpensAndAnswersTheServerClock)
{
    createEmptyStore(QStringLiteral("store.db"));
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
    EXPECT_TRUE(dm.settingsError().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("absent.db"))));
}

TEST_F(TdmTest, UnreachableSqlServerAnswersFalse)
{
    writeLink("[POS]\r\nSERVER=127.0.0.1,1\r\n");
    Tdm dm(dir.path(), serverClock);
    EXPECT_FALSE(dm.OpenDatabase(context));
    EXPECT_EQ(dm.dialect(), Dialect::SqlServer);
}

TEST_F(TdmTest, SettingsFileThatCannotBeWrittenIsReported)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Link.ini")));
    Tdm dm(dir.path(), serverClock);
    EXPECT_FALSE(dm.OpenDatabase(context));
    EXPECT_TRUE(dm.settingsError().contains(QStringLiteral("Link.ini")));
}

}  // namespace
