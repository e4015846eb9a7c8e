#include "terminal/app/startup_error.h"
#include "terminal/app/startup_sequence.h"
#include "terminal/app/status_panels.h"
#include "terminal/app/tests/main_window_fixture.h"
#include "terminal/schema/store_schema.h"
#include "terminal/session/tdm.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>

namespace {

class StartupSequenceTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        dm = std::make_unique<Tdm>(folder.path(), clock);
        main->useDataModule(*dm);
        main->startup()->readHardwareId = [this] {
            ++hardwareReads;
            return QString("WD-7788");
        };
    }

    void TearDown() override
    {
        main.reset();
        dm.reset();
    }

    void writeLinkIni(const QByteArray &content)
    {
        QFile file(QDir(folder.path()).filePath("Link.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    void createStore(const QString &name)
    {
        const QString connection = QStringLiteral("startup-test-store");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(QDir(folder.path()).filePath(name));
            ASSERT_TRUE(db.open());
            QString error;
            EXPECT_TRUE(createEmbeddedStore(db, &error)) << error.toStdString();
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    std::unique_ptr<Tdm> dm;
    int hardwareReads = 0;
};

TEST_F(StartupSequenceTest, UnreachableStoreEndsTheProgramWithTheSettingsHint)
{
    const struct {
        const char *store;
        QByteArray linkIni;
    } cases[] = {
        {"missing embedded store file", "[POS]\r\nEmbeddedStore=missing.db\r\n"},
        {"SQL Server refusing the connection", "[POS]\r\nSERVER=127.0.0.1,1\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.store);
        prompter.shown.clear();
        programEnds = 0;
        writeLinkIni(c.linkIni);
        EXPECT_FALSE(main->startup()->run());
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, QString("请检查连接参数文件 Link.ini"));
        EXPECT_EQ(prompter.shown[0].caption, kApplicationTitle);
        EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::Ok);
        EXPECT_EQ(programEnds, 1);
        EXPECT_FALSE(main->isVisible());
        EXPECT_EQ(main->StatusBar1->panelText(13), QString());
    }
}

TEST_F(StartupSequenceTest, UnreadableSettingsFileEndsTheProgramNamingTheFile)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir("Link.ini"));
    EXPECT_FALSE(main->startup()->run());
    ASSERT_EQ(prompter.shown.size(), 1u);
    const QString message = prompter.shown[0].text;
    EXPECT_TRUE(message.contains(QDir(folder.path()).filePath("Link.ini"))) << message.toStdString();
    EXPECT_NE(message, QString("请检查连接参数文件 Link.ini"));
    EXPECT_EQ(programEnds, 1);
}

TEST_F(StartupSequenceTest, OpenStorePreparesTheWindowAndShowsIt)
{
    createStore("store.db");
    writeLinkIni("[POS]\r\nEmbeddedStore=store.db\r\nqq=12345\r\n");
    EXPECT_TRUE(main->startup()->run());
    EXPECT_TRUE(prompter.shown.empty()) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), dm->caption());
    EXPECT_TRUE(main->windowTitle().endsWith("技术支持咨询 QQ :12345"));
    EXPECT_EQ(main->context.hardid, QString("WD-7788"));

    const struct {
        int panel;
        const char *text;
    } panels[] = {{13, "单件"}, {11, "普通"}, {15, "WD-7788"}, {1, ""}, {3, ""}, {5, ""}, {7, ""}};
    for (const auto &p : panels)
        EXPECT_EQ(main->StatusBar1->panelText(p.panel), QString(p.text)) << p.panel;
}

TEST_F(StartupSequenceTest, ShowingTheWindowRunsTheSequenceOnce)
{
    createStore("store.db");
    writeLinkIni("[POS]\r\nEmbeddedStore=store.db\r\n");
    main->show();
    EXPECT_EQ(hardwareReads, 1);

    // A handover hides the window and runs the sequence, which shows it again.
    main->hide();
    main->FormShow();
    EXPECT_EQ(hardwareReads, 2);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(StartupSequenceTest, LockedTerminalShowsWithoutTheSequence)
{
    main->FLocked = true;
    main->show();
    EXPECT_EQ(hardwareReads, 0);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(StartupSequenceTest, FailingStepEndsTheProgramWithItsError)
{
    main->startup()->readHardwareId = []() -> QString {
        throw StartupError{"对象名 'm_poslist' 无效。"};
    };
    EXPECT_FALSE(main->startup()->run());
    EXPECT_EQ(prompter.texts(), QStringList({"对象名 'm_poslist' 无效。"}));
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(main->isVisible());

    // The sequence can run again afterwards, as a handover would.
    createStore("store.db");
    writeLinkIni("[POS]\r\nEmbeddedStore=store.db\r\n");
    main->startup()->readHardwareId = [] { return QString(); };
    EXPECT_TRUE(main->startup()->run());
}

}  // namespace
