/*
 * Drives the main window's startup sequence end to end over a real embedded store: read Link.ini
 * from the program folder, open the store, identify the machine, log the operator in, settle any
 * shift left open, ask the new float, then show the window. The fixture hands the window a data
 * module, a fixed disk serial and a recording print sink through useDataModule. It also replaces
 * the hardware-id reader with a counting one, so a test can tell whether the sequence got that
 * far. Each test writes Link.ini, creates the store file where needed, scripts the prompter's
 * answers and queues login typing on the event loop. It then calls run() and checks the result,
 * the prompts shown, how often the program was ended and what the store holds.
 */
#include "terminal/app/startup_sequence.h"
#include "terminal/app/status_panels.h"
#include "terminal/app/tests/main_window_fixture.h"
#include "common/text/gbk.h"
#include "terminal/identity/hardware_id.h"
#include "terminal/identity/testing/fixed_disk_identify.h"
#include "terminal/identity/tlogin.h"
#include "terminal/printing/testing/recording_print_devices.h"
#include "terminal/schema/demo_seed.h"
#include "terminal/schema/store_schema.h"
#include "terminal/session/database_error.h"
#include "terminal/session/tdm.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <optional>

namespace {

class StartupSequenceTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The data module must exist before the window is given its services. It shares the
        // fixture's clock, so the dates the store records follow clock.set.
        dm = std::make_unique<Tdm>(folder.path(), clock);
        main->useDataModule(TerminalServices{*dm, disk, printDevices});
        // Counts each read so tests can tell whether run() reached machine identification; the
        // serial returned matches the seeded store's default registered id.
        main->startup()->readHardwareId = [this] {
            ++hardwareReads;
            return QString("WD-7788");
        };
    }

    // Logs the operator in once the login dialog is up, as a cashier would type it.
    void logInWhenAsked(const QString &code, const QString &password)
    {
        // A zero-delay timer, so the typing runs from the event loop that the login dialog waits
        // in after run() has been called, not before the dialog exists.
        QTimer::singleShot(0, main.get(), [this, code, password] {
            TLogin &login = *main->login();
            // The code goes into Edit3 and the password into Edit4, each closed with Return.
            for (const auto &[name, text] : {std::pair{"Edit3", code}, std::pair{"Edit4", password}}) {
                auto *entry = login.findChild<QLineEdit *>(QLatin1String(name));
                entry->setFocus();
                // Cleared first, so a second login (a handover, or being asked again) does not
                // append to text left over from the last one.
                entry->clear();
                QTest::keyClicks(entry, text);
                QTest::keyClick(entry, Qt::Key_Return);
            }
        });
    }

    void TearDown() override
    {
        // The window is destroyed before the data module it refers to through TerminalServices.
        main.reset();
        dm.reset();
    }

    void writeLinkIni(const QByteArray &content)
    {
        // Link.ini holds the connection settings. Tests write CRLF content under a [POS] section.
        QFile file(QDir(folder.path()).filePath("Link.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    void createStore(const QString &name, bool seeded = false,
                     const QString &registeredHardid = QStringLiteral("WD-7788"))
    {
        // Uses a connection name of its own, so the store is built apart from the data module. The
        // inner block drops the QSqlDatabase handle before removeDatabase, which Qt needs to
        // remove the connection without a warning.
        const QString connection = QStringLiteral("startup-test-store");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(QDir(folder.path()).filePath(name));
            ASSERT_TRUE(db.open());
            QString error;
            EXPECT_TRUE(createEmbeddedStore(db, &error)) << error.toStdString();
            if (seeded) {
                // The seed takes the hardware id it registers. The default WD-7788 matches the
                // fixture's reader and disk.
                EXPECT_TRUE(seedDemoStore(db, registeredHardid, &error)) << error.toStdString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    FixedDiskIdentify disk{FixedDiskIdentify::blockWithSerial("WD-7788")};
    RecordingPrintDevices printDevices;
    std::unique_ptr<Tdm> dm;
    int hardwareReads = 0;
};

TEST_F(StartupSequenceTest, UnreachableStoreEndsTheProgramWithTheSettingsHint)
{
    const struct {
        const char *store;
        QByteArray linkIni;
    } cases[] = {
        {"missing embedded store file", "[POS]\r\nEmbeddedStore=missing.db\r\nqq=12345\r\n"},
        {"SQL Server refusing the connection", "[POS]\r\nSERVER=127.0.0.1,1\r\nqq=12345\r\n"},
    };
    // Both ways the store can be out of reach must end the same: one OK prompt, under the
    // application title, that starts with the Link.ini hint; one program end; a hidden window; and
    // an empty panel 13. The title already carries the support line from Link.ini, so the settings
    // were read before the store was tried.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.store);
        // The window and fixture are shared across both cases, so the prompt log and the end count
        // are reset each time.
        prompter.shown.clear();
        programEnds = 0;
        writeLinkIni(c.linkIni);
        EXPECT_FALSE(main->startup()->run());
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_TRUE(prompter.shown[0].text.startsWith(QString("请检查连接参数文件 Link.ini")))
            << prompter.shown[0].text.toStdString();
        EXPECT_EQ(prompter.shown[0].caption, kApplicationTitle);
        EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::Ok);
        EXPECT_EQ(programEnds, 1);
        EXPECT_FALSE(main->isVisible());
        EXPECT_EQ(main->StatusBar1->panelText(13), QString());
        EXPECT_TRUE(main->windowTitle().endsWith("技术支持咨询 QQ :12345"));
    }
}

TEST_F(StartupSequenceTest, UnreadableSettingsFileEndsTheProgramNamingTheFile)
{
    // A folder named Link.ini cannot be opened as a file, which is how an unreadable settings file
    // is made here.
    ASSERT_TRUE(QDir(folder.path()).mkdir("Link.ini"));
    EXPECT_FALSE(main->startup()->run());
    ASSERT_EQ(prompter.shown.size(), 1u);
    const QString message = prompter.shown[0].text;
    EXPECT_TRUE(message.contains(QDir(folder.path()).filePath("Link.ini"))) << message.toStdString();
    // The message starts with the same hint followed by a newline, and names the file's full path.
    EXPECT_TRUE(message.startsWith(QString("请检查连接参数文件 Link.ini\n"))) << message.toStdString();
    EXPECT_EQ(programEnds, 1);
}

TEST_F(StartupSequenceTest, FirstStartReachesReadyOnTheDemoStore)
{
    createStore("store.db", true);
    writeLinkIni("[POS]\r\nEmbeddedStore=store.db\r\nPrintport=\r\nqq=12345\r\nprintid=41\r\n");
    prompter.type(QStringLiteral("200"));  // the float of the new shift
    QString storeWhileLoggingIn;
    // Queued before the login typing, so it runs first, while the login dialog is still waiting.
    QTimer::singleShot(0, main.get(), [&] { storeWhileLoggingIn = main->StatusBar1->panelText(1); });
    logInWhenAsked("1001", "1001");

    EXPECT_TRUE(main->startup()->run());
    EXPECT_EQ(storeWhileLoggingIn, QString("001"));  // enrolment shows the store at once
    EXPECT_EQ(programEnds, 0) << prompter.texts().join('|').toStdString();
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->windowTitle().endsWith("技术支持咨询 QQ :12345"));
    // Only one input was asked, the float. With printid=41, the login takes 42 and the window
    // takes 43, shown padded to ten digits.
    ASSERT_EQ(prompter.inputsShown.size(), 1u);

    // The login took a sale number, and so did the window: two past the counter.
    EXPECT_EQ(main->saleids->text(), QString("0000000043"));
    EXPECT_EQ(main->Label101->text(), QString("N/A"));
    EXPECT_EQ(main->context.macid, QString("001"));
    EXPECT_EQ(main->context.housename.isEmpty(), false);

    // Each entry is a status panel index and its expected text. Panel 3 holds the operator's name,
    // which comes from the store, so it is read from the context.
    const struct {
        int panel;
        QString text;
    } panels[] = {{13, "单件"}, {11, "普通"}, {15, "WD-7788"}, {1, "001"}, {7, "01"},
                  {5, "01"}, {3, main->context.operatorName}};
    for (const auto &p : panels)
        EXPECT_EQ(main->StatusBar1->panelText(p.panel), p.text) << p.panel;
    EXPECT_FALSE(main->context.operatorName.isEmpty());

    QSqlQuery state(dm->UniConnection1());
    // The store marks the terminal's row as working once the new shift starts.
    ASSERT_TRUE(state.exec("select state, workid from m_poslist where hardid = 'WD-7788'") && state.next());
    EXPECT_EQ(state.value(0).toString(), QString("工作中"));

    // The operator-change slip of the new shift went to outputp.txt in raw mode.
    ASSERT_FALSE(printDevices.texts.empty());
    // The last text sent to the print devices is the operator-change slip in GBK, so the expected
    // words are encoded the same way before searching.
    const QByteArray slip = printDevices.texts.back().bytes;
    EXPECT_TRUE(slip.contains(gbk::encode(u"001更换操作员"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(gbk::encode(u"零用金额：")));
}

TEST_F(StartupSequenceTest, MachineWithoutAReadableDiskSerialReachesReady)
{
    // The store is seeded with an empty registered id and the disk reports no serial. The real
    // reader over that disk replaces the fixture's fixed one, and startup must still reach ready.
    createStore("store.db", true, QString());
    writeLinkIni("[POS]\r\nEmbeddedStore=store.db\r\nPrintport=\r\n");
    disk.set(std::nullopt);
    main->startup()->readHardwareId = [this] { return ReadHardwareId(disk); };
    prompter.type(QStringLiteral("200"));
    logInWhenAsked("1001", "1001");
    EXPECT_TRUE(main->startup()->run()) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(main->StatusBar1->panelText(5), QString("01"));
}

TEST_F(StartupSequenceTest, UnknownMachineIsRecordedOnceAndRefused)
{
    createStore("store.db", true);
    writeLinkIni("[POS]\r\nEmbeddedStore=store.db\r\n");
    // The reader and the disk both report a serial the store has not registered.
    main->startup()->readHardwareId = [] { return QString("NEW-DISK"); };
    disk.set(FixedDiskIdentify::blockWithSerial("NEW-DISK"));
    // Runs twice. Each start shows the two refusals and ends the program, but the store keeps a
    // single record of the machine, so the second start must not add another.
    for (int start = 0; start < 2; ++start) {
        prompter.shown.clear();
        EXPECT_FALSE(main->startup()->run());
        EXPECT_EQ(prompter.texts(),
                  QStringList({"尚未注册的机器！", "请设置该POS机: NEW-DISK 允许上线"}));
    }
    EXPECT_EQ(programEnds, 2);
    QSqlQuery count(dm->UniConnection1());
    ASSERT_TRUE(count.exec("select count(*) from m_freepos where hardid = 'NEW-DISK'") && count.next());
    EXPECT_EQ(count.value(0).toInt(), 1);
}

TEST_F(StartupSequenceTest, ClosedLoginDialogAsksAgain)
{
    createStore("store.db", true);
    writeLinkIni("[POS]\r\nEmbeddedStore=store.db\r\nPrintport=\r\n");
    prompter.type(QStringLiteral("200"));
    QTimer::singleShot(0, main.get(), [this] {
        // Closes the login dialog without logging in. The sequence shows the login failure and
        // asks again, and the queued typing then answers the new request.
        main->login()->close();
        logInWhenAsked("1001", "1001");
    });
    EXPECT_TRUE(main->startup()->run());
    EXPECT_TRUE(prompter.texts().contains("用户登录失败，请检查帐号或者权限!"));
    EXPECT_EQ(programEnds, 0);
}

// One way a cashier answers the count for a shift left open on an earlier day.
struct EarlierDayCase {
    const char *name;
    std::optional<QString> count;  // the cash count of the shift left open; nothing: cancel
    bool ready;
};

class EarlierDayShiftTest : public StartupSequenceTest,
                            public ::testing::WithParamInterface<EarlierDayCase> {};

TEST_P(EarlierDayShiftTest, ShiftLeftOpenIsClosedBeforeTheNewFloatIsAsked)
{
    // The first run starts a shift on the clock's day. The clock then moves a day on, so that
    // shift belongs to an earlier day.
    const EarlierDayCase &c = GetParam();
    createStore("store.db", true);
    writeLinkIni("[POS]\r\nEmbeddedStore=store.db\r\nPrintport=\r\n");
    prompter.type(QStringLiteral("200"));
    logInWhenAsked("1001", "1001");
    ASSERT_TRUE(main->startup()->run()) << prompter.texts().join('|').toStdString();

    // The next morning the same cashier starts again.
    clock.set(QDateTime(QDate(2026, 3, 5), QTime(5, 0)));
    // A fresh prompter drops the first run's answers and logs.
    prompter = ScriptedPrompter();
    // With no count value the count prompt is cancelled. The 50 after it is the float, which is
    // asked only when the count went through.
    prompter.type(c.count);
    prompter.type(QStringLiteral("50"));  // the float of the new shift
    logInWhenAsked("1001", "1001");
    EXPECT_EQ(main->startup()->run(), c.ready);

    const QStringList texts = prompter.texts();
    ASSERT_FALSE(texts.isEmpty());
    // The first message names the open shift's day and number before anything is asked.
    EXPECT_EQ(texts.first(), QString("存在尚未结存的班次,请先结存 日期:2026-03-04 班次:01"));
    EXPECT_EQ(programEnds, c.ready ? 0 : 1) << texts.join('|').toStdString();
    if (!c.ready) {
        EXPECT_EQ(texts.last(), kNoBusinessMessage);
        EXPECT_EQ(prompter.inputsShown.size(), 1u);  // no float was asked
        return;
    }
    EXPECT_FALSE(texts.contains(kNoBusinessMessage));
    ASSERT_EQ(prompter.inputsShown.size(), 2u);  // the count, then the new float
    QSqlQuery state(dm->UniConnection1());
    ASSERT_TRUE(state.exec("select state, curdate, startM from m_poslist where hardid = 'WD-7788'")
                && state.next());
    EXPECT_EQ(state.value(0).toString(), QString("工作中"));
    EXPECT_TRUE(state.value(1).toString().startsWith("2026-03-05")) << state.value(1).toString().toStdString();
    // startM holds the new float, 50, not the first shift's 200.
    EXPECT_EQ(state.value(2).toDouble(), 50.0);
}

// The name lambda gives each instance its test name from the case.
INSTANTIATE_TEST_SUITE_P(
    Cashier, EarlierDayShiftTest,
    ::testing::Values(EarlierDayCase{"CancelsTheCount", std::nullopt, false},
                      EarlierDayCase{"AgreesWithTheCount", QStringLiteral("200"), true}),
    [](const ::testing::TestParamInfo<EarlierDayCase> &info) { return info.param.name; });

TEST_F(StartupSequenceTest, HandoverRunsTheSequenceAgain)
{
    createStore("store.db", true);
    writeLinkIni("[POS]\r\nEmbeddedStore=store.db\r\nPrintport=\r\n");
    prompter.type(QStringLiteral("200"));
    logInWhenAsked("1001", "1001");
    // Showing the window runs the sequence for the first time, hence exactly one hardware read.
    main->show();
    EXPECT_EQ(hardwareReads, 1);
    ASSERT_TRUE(main->isVisible());
    const QString firstSale = main->saleids->text();
    const QString firstOperator = main->StatusBar1->panelText(3);

    // A handover hides the window and runs the sequence, which shows it again; the running
    // shift is handed over once the till amount is confirmed (OK, unscripted).
    logInWhenAsked("1002", "1002");
    main->hide();
    // FormShow runs the sequence again, as a handover does: a second hardware read, a larger sale
    // number and the new operator on panel 3. Sale numbers are zero-padded to one width, so
    // comparing the strings compares the numbers.
    main->FormShow();
    EXPECT_EQ(hardwareReads, 2);
    EXPECT_TRUE(main->isVisible());
    EXPECT_GT(main->saleids->text(), firstSale);
    EXPECT_EQ(main->StatusBar1->panelText(3), main->context.operatorName);
    EXPECT_NE(main->StatusBar1->panelText(3), firstOperator);
    EXPECT_EQ(programEnds, 0) << prompter.texts().join('|').toStdString();
}

TEST_F(StartupSequenceTest, LockedTerminalShowsWithoutTheSequence)
{
    // A locked terminal shows without reading the hardware id and without any prompt.
    main->FLocked = true;
    main->show();
    EXPECT_EQ(hardwareReads, 0);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(StartupSequenceTest, FailingStepEndsTheProgramWithItsError)
{
    createStore("store.db", true);
    writeLinkIni("[POS]\r\nEmbeddedStore=store.db\r\nPrintport=\r\n");
    TerminalContext context;
    // Opens the store on the data module so the failing step can start a transaction on its
    // connection.
    ASSERT_TRUE(dm->OpenDatabase(context));
    // A step that began writing when the store refused it.
    main->startup()->readHardwareId = [this]() -> QString {
        EXPECT_TRUE(dm->UniTransaction1().StartTransaction());
        QSqlQuery(dm->UniConnection1()).exec("insert into m_sales_t (id, saleid) values (1, 1)");
        throw DatabaseError{"对象名 'm_poslist' 无效。"};
    };
    EXPECT_FALSE(main->startup()->run());
    EXPECT_EQ(prompter.texts(), QStringList({"对象名 'm_poslist' 无效。"}));
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(dm->UniTransaction1().Active());
    QSqlQuery lines(dm->UniConnection1());
    ASSERT_TRUE(lines.exec("select count(*) from m_sales_t") && lines.next());
    EXPECT_EQ(lines.value(0).toInt(), 0);

    // The sequence can run again afterwards, as a handover would.
    main->startup()->readHardwareId = [] { return QString("WD-7788"); };
    prompter.type(QStringLiteral("200"));
    logInWhenAsked("1001", "1001");
    EXPECT_TRUE(main->startup()->run());
}

// The login's endings and a sale number that cannot be had, at the login or when the window is
// prepared, all end the program the same way: the message once, then the end.
TEST_F(StartupSequenceTest, EndingsOfTheLoginAndOfTheSaleNumberEndTheProgram)
{
    const struct {
        const char *name;
        QByteArray counter;
        Qt::Key loginKey;  // Return: the operator logs in
        const char *message;  // nullptr: names the counter
    } cases[] = {
        {"Alt+F4 at the login", "41", Qt::Key_F4, "强行退出应用"},
        {"counter spent at the login", "9223372036854775807", Qt::Key_Return, nullptr},
        {"counter spent by the login", "9223372036854775806", Qt::Key_Return, nullptr},
        {"counter unreadable", "forty-one", Qt::Key_Return, nullptr},
    };
    createStore("store.db", true);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompter = ScriptedPrompter();
        prompter.type(QStringLiteral("200"));
        programEnds = 0;
        // The counter is rewritten for each case, so one store serves all four.
        writeLinkIni("[POS]\r\nEmbeddedStore=store.db\r\nPrintport=\r\nprintid=" + c.counter + "\r\n");
        if (c.loginKey == Qt::Key_Return) {
            logInWhenAsked("1001", "1001");
        } else {
            QTimer::singleShot(0, main.get(), [this] {
                auto *code = main->login()->findChild<QLineEdit *>("Edit3");
                QTest::keyClick(code, Qt::Key_F4, Qt::AltModifier);
            });
        }
        EXPECT_FALSE(main->startup()->run());
        EXPECT_EQ(programEnds, 1);
        EXPECT_FALSE(main->isVisible());
        const QStringList texts = prompter.texts();
        ASSERT_FALSE(texts.isEmpty());
        // None of these endings is reported as an ordinary login failure. The last message is the
        // case's own, or, for the counter cases, one that names printid.
        EXPECT_FALSE(texts.contains(kLoginFailedMessage));
        if (c.message)
            EXPECT_EQ(texts.last(), QString(c.message));
        else
            EXPECT_TRUE(texts.last().contains("printid")) << texts.join('|').toStdString();
        EXPECT_EQ(main->StatusBar1->panelText(13), QString());
    }
}

}  // namespace
