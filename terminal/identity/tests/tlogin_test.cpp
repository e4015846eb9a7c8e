/*
 * Drives the login dialog through a fixture store of six operators, typing into its two fields
 * with simulated keys and reading back the prompts the store's prompter records, the focused
 * field, the operator label and the terminal context. Each case that needs the dialog running goes
 * through runLogin, which queues its actions to run once the modal loop has started and then
 * closes whatever is still open, so RunLogin always returns. The cases cover which codes are let
 * in, exact digest matching of passwords, what a login writes into the context and the sale
 * window, the keys that leave or end the program, and which window owns a real message box.
 */
#include "identity_store.h"
#include "next_box.h"

#include "terminal/identity/password_digest.h"
#include "terminal/identity/tlogin.h"
#include "terminal/sale/testing/quiet_sale_entry.h"
#include "terminal/sale/testing/recording_sale_window.h"
#include "terminal/session/qt_prompter.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class LoginTest : public ::testing::Test {
protected:
    LoginTest()
    {
        store.registerTerminal();
        // Operators 1 to 5 go through the store's helper; the cases below expect code back to be
        // unknown, c04 to be refused, and admin, c03 and c05 to be let in.
        store.addOperator(1, QStringLiteral("admin"), QStringLiteral("管理员"), QStringLiteral("9999"), 0,
                          QStringLiteral("111111111"));
        store.addOperator(2, QStringLiteral("back"), QStringLiteral("后台"), QStringLiteral("2"), 0,
                          QStringLiteral("111111111"));
        store.addOperator(3, QStringLiteral("c03"), QStringLiteral("张三"), QStringLiteral("333"), 1,
                          QStringLiteral("111111111"));
        store.addOperator(4, QStringLiteral("c04"), QStringLiteral("李四"), QStringLiteral("444"), 1,
                          QStringLiteral("011111111"));
        // Operator 5 has no password, so an empty password entry must log it in and a single space
        // must not.
        store.addOperator(5, QStringLiteral("c05"), QStringLiteral("王五"), QString(), 1, QStringLiteral("1"));
        // Operator 6 is written by hand with the lower-cased digest of 666, and the password cases
        // expect 666 to be refused, so the digest comparison does not fold case.
        store.exec(QStringLiteral("insert into login values (6, 'c06', '赵六', '%1', '1', 1)")
                       .arg(PasswordDigest(QStringLiteral("666")).toLower()));
        // A value that a login must overwrite with the id read from the disk.
        store.context.hardid = QStringLiteral("stale");
        store.exec(QStringLiteral("create table m_sales_t (id integer primary key, saleid integer)"));
    }

    QLineEdit *entry(const char *name) { return login.findChild<QLineEdit *>(QLatin1String(name)); }
    QLabel *Label1() { return login.findChild<QLabel *>(QStringLiteral("Label1")); }

    // Enters text as a cashier does: focus the field, empty it, type, then press Return, which the
    // dialog's event filter turns into the code or password step.
    void type(const char *name, const QString &text)
    {
        entry(name)->setFocus();
        entry(name)->clear();
        QTest::keyClicks(entry(name), text);
        QTest::keyClick(entry(name), Qt::Key_Return);
    }

    // Runs the dialog as the start-up sequence does, acting inside it once it is shown.
    bool runLogin(std::function<void()> act)
    {
        // A zero timer fires only after exec has started the dialog's event loop, so act runs
        // against the shown dialog; closing it afterwards ends exec when act did not.
        QTimer::singleShot(0, &login, [&, act] {
            act();
            if (login.isVisible())
                login.close();
        });
        return RunLogin(login);
    }

    // Writes the program folder's Link.ini with the given printid value; the sale-number cases
    // expect an unusable value to make the login end the program with a message naming printid.
    void setSaleCounter(const QByteArray &value)
    {
        QFile link(QDir(store.dm().programFolder()).filePath(QStringLiteral("Link.ini")));
        ASSERT_TRUE(link.open(QIODevice::WriteOnly));
        link.write("[POS]\r\nEmbeddedStore=store.db\r\nprintid=" + value + "\r\n");
    }

    // Members are built in declaration order, and each later one takes references to earlier ones:
    // the sale entry uses the store's data module, the clock and the recording window, and the
    // dialog uses the store's parts and the sale, so reordering them would hand out references to
    // objects not yet built.
    IdentityStore store;
    SettableClock localClock{QDateTime(QDate(2026, 12, 12), QTime(9, 0))};
    RecordingSaleWindow window;
    QuietSaleEntry quiet{store.dm(), store.dm().programFolder(), localClock, window};
    SaleEntry &sale = quiet.sale;
    TLogin login{store.dm(), store.context, store.disk, store.prompter, sale};
};

TEST_F(LoginTest, WindowAsDesigned)
{
    // The object names checked here are the ones every other case uses to find the widgets.
    EXPECT_EQ(login.objectName(), QStringLiteral("Login"));
    EXPECT_EQ(login.windowTitle(), QStringLiteral("Tradevo前台零售平台(1201)  登录"));
    EXPECT_EQ(login.font().family(), QStringLiteral("宋体"));
    EXPECT_EQ(login.font().pixelSize(), 16);
    EXPECT_EQ(Label1()->font().pixelSize(), 12);
    EXPECT_EQ(entry("Edit3")->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(entry("Edit4")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(login.findChild<QLabel *>(QStringLiteral("Image1"))->size(), QSize(457, 46));
}

TEST_F(LoginTest, CodeEntryNamesTheOperatorOrRefuses)
{
    // The cases run one after another in a single dialog, and each clears the recorded prompts so
    // only its own box is counted. A refused or unknown code leaves focus in the code field and
    // the label empty; an accepted one shows the operator's name and moves to the password field.
    const struct {
        const char *code;
        const char *message;
        const char *focus;
        QString name;
    } cases[] = {
        {"nobody", "没有此收银员的档案！", "Edit3", QString()},
        {"back", "没有此收银员的档案！", "Edit3", QString()},
        {"c04", "没有权限！", "Edit3", QString()},
        {"c03", nullptr, "Edit4", QStringLiteral("张三")},
        {"admin", nullptr, "Edit4", QStringLiteral("管理员")},
    };
    for (const auto &c : cases) {
        store.prompter.shown.clear();
        type("Edit3", QLatin1String(c.code));
        if (c.message) {
            ASSERT_EQ(store.prompter.shown.size(), 1u) << c.code;
            EXPECT_EQ(store.prompter.shown[0].text, QString::fromUtf8(c.message)) << c.code;
            EXPECT_EQ(store.prompter.shown[0].caption, QStringLiteral("错误")) << c.code;
            EXPECT_EQ(store.prompter.shown[0].icon, PromptIcon::Error) << c.code;
        } else {
            EXPECT_TRUE(store.prompter.shown.empty()) << c.code;
        }
        EXPECT_EQ(login.focusWidget(), entry(c.focus)) << c.code;
        EXPECT_EQ(Label1()->text(), c.name) << c.code;
    }
}

TEST_F(LoginTest, PasswordMustMatchTheStoredDigestExactly)
{
    // Each case is a whole run of the dialog. A wrong password shows exactly one box and leaves
    // the dialog open with the password selected, so runLogin's close makes the run answer false.
    const struct {
        const char *code;
        QString password;
        bool loggedIn;
    } cases[] = {
        {"c03", QStringLiteral("333"), true},
        {"c03", QStringLiteral("33"), false},
        {"admin", QStringLiteral("9999"), true},
        {"c05", QString(), true},
        {"c05", QStringLiteral(" "), false},
        {"c06", QStringLiteral("666"), false},
    };
    for (const auto &c : cases) {
        store.prompter.shown.clear();
        const bool loggedIn = runLogin([&] {
            type("Edit3", QLatin1String(c.code));
            type("Edit4", c.password);
            // The selection is checked only while the dialog is still open and the password was
            // not empty, since an empty selection would prove nothing.
            if (login.isVisible() && !c.password.isEmpty()) {
                EXPECT_EQ(entry("Edit4")->selectedText(), c.password) << c.code;
            }
        });
        EXPECT_EQ(loggedIn, c.loggedIn) << c.code;
        if (!c.loggedIn) {
            ASSERT_EQ(store.prompter.texts(), QStringList{QStringLiteral("密码错误！")}) << c.code;
            EXPECT_EQ(store.prompter.shown[0].caption, QStringLiteral("错误"));
        }
    }
}

TEST_F(LoginTest, LoginFillsTheContextAndStartsANewSale)
{
    // Gives the disk the serial the fixture knows, so the id written into the context can be
    // compared with it.
    store.disk.set(FixedDiskIdentify::blockWithSerial(IdentityStore::kHardid));
    const bool loggedIn = runLogin([&] {
        type("Edit3", QStringLiteral("c03"));
        type("Edit4", QStringLiteral("333"));
    });
    ASSERT_TRUE(loggedIn);
    EXPECT_FALSE(login.isVisible());
    // With no Link.ini written, the first sale number comes out as 1 padded to ten digits.
    EXPECT_EQ(window.saleNumber, QStringLiteral("0000000001"));
    EXPECT_NE(window.lines, nullptr);
    EXPECT_FALSE(login.programEnd());
    const TerminalContext &c = store.context;
    EXPECT_EQ(c.operatorId, QStringLiteral("3"));
    EXPECT_EQ(c.operatorCode, QStringLiteral("c03"));
    EXPECT_EQ(c.operatorName, QStringLiteral("张三"));
    EXPECT_EQ(c.operatorPassword, QStringLiteral("333"));
    EXPECT_EQ(c.hardid, QLatin1String(IdentityStore::kHardid));
    EXPECT_EQ(c.workid, QStringLiteral("2"));
    EXPECT_EQ(c.bankname, QStringLiteral("工商银行"));
    EXPECT_TRUE(entry("Edit3")->text().isEmpty());
    EXPECT_TRUE(entry("Edit4")->text().isEmpty());

    // The next run starts with the flag clear.
    EXPECT_FALSE(runLogin([] {}));
}

TEST_F(LoginTest, PasswordEntryChecksTheCodeAgain)
{
    const bool loggedIn = runLogin([&] {
        type("Edit3", QStringLiteral("c03"));
        // setText changes the code without Return, so the code step does not run again; only the
        // password step's own lookup can catch the change.
        entry("Edit3")->setText(QStringLiteral("c04"));
        type("Edit4", QStringLiteral("444"));
        EXPECT_EQ(login.focusWidget(), entry("Edit3"));
    });
    EXPECT_FALSE(loggedIn);
    EXPECT_EQ(store.prompter.texts(), QStringList{QStringLiteral("没有权限！")});
    EXPECT_TRUE(store.context.operatorId.isEmpty());
}

TEST_F(LoginTest, OnlyALoginOrTheCloseButtonLeaves)
{
    const bool loggedIn = runLogin([&] {
        type("Edit3", QStringLiteral("c03"));
        // Up in the password field moves back to the code field; Escape then reaches the dialog,
        // which ignores it, so the dialog is still open when act ends.
        QTest::keyClick(entry("Edit4"), Qt::Key_Up);
        EXPECT_EQ(login.focusWidget(), entry("Edit3"));
        QTest::keyClick(entry("Edit3"), Qt::Key_Escape);
        EXPECT_TRUE(login.isVisible());
    });
    EXPECT_FALSE(loggedIn);
    EXPECT_FALSE(login.isVisible());
    // No login took place, so no sale was started.
    EXPECT_EQ(window.saleNumber, QString());
    EXPECT_FALSE(login.programEnd());
}

TEST_F(LoginTest, RefusedStatementIsReportedAndTheDialogStays)
{
    // Without the operator table the lookup's statement fails; the test expects the failure to be
    // reported under the application title rather than the error caption, and no login.
    store.exec(QStringLiteral("drop table login"));
    const bool loggedIn = runLogin([&] {
        type("Edit3", QStringLiteral("c03"));
        EXPECT_TRUE(login.isVisible());
    });
    EXPECT_FALSE(loggedIn);
    ASSERT_EQ(store.prompter.shown.size(), 1u);
    EXPECT_TRUE(store.prompter.shown[0].text.contains(QStringLiteral("login")));
    EXPECT_EQ(store.prompter.shown[0].caption, kApplicationTitle);
    EXPECT_EQ(store.prompter.shown[0].icon, PromptIcon::Error);
}

// The dialog closes and hands the message on: whoever ran the login shows it and ends the
// program.
TEST_F(LoginTest, AltF4EndsTheProgram)
{
    const struct {
        const char *entryName;
        const char *message;
    } cases[] = {{"Edit3", "强行退出应用"}, {"Edit4", "退出应用"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entryName);
        const bool loggedIn = runLogin([&] {
            // Alt+F4 is taken by the field's filter, so the dialog closes at once with that
            // field's own message and shows no box.
            QTest::keyClick(entry(c.entryName), Qt::Key_F4, Qt::AltModifier);
            EXPECT_FALSE(login.isVisible());
        });
        EXPECT_FALSE(loggedIn);
        EXPECT_EQ(login.programEnd(), QString::fromUtf8(c.message));
        EXPECT_TRUE(store.prompter.shown.empty());
    }

    // The next run starts without an ending.
    EXPECT_FALSE(runLogin([] {}));
    // clearOK at the start of each run drops the previous ending.
    EXPECT_FALSE(login.programEnd());
}

TEST_F(LoginTest, SaleNumberThatCannotBeHadEndsTheProgram)
{
    // The first counter is the largest signed 64-bit value and the second is not a number; for
    // both the test expects the login to close with an ending that names printid, no box, no sale
    // number and an empty context.
    for (const QByteArray &counter : {QByteArray("9223372036854775807"), QByteArray("4x")}) {
        SCOPED_TRACE(counter.constData());
        setSaleCounter(counter);
        const bool loggedIn = runLogin([&] {
            type("Edit3", QStringLiteral("c03"));
            type("Edit4", QStringLiteral("333"));
        });
        EXPECT_FALSE(loggedIn);
        ASSERT_TRUE(login.programEnd());
        EXPECT_TRUE(login.programEnd()->contains(QStringLiteral("printid")))
            << login.programEnd()->toStdString();
        EXPECT_TRUE(store.prompter.shown.empty());
        EXPECT_EQ(window.saleNumber, QString());
        EXPECT_TRUE(store.context.operatorId.isEmpty());
    }
}

// A real box stands over the login, not over the main window behind it, which may not even be
// on screen yet at the first start.
TEST_F(LoginTest, WrongPasswordBoxStandsOverTheLogin)
{
    // The prompter is given the main window, yet the box is expected to be owned by the login
    // dialog; the test reads what NextBox recorded of the next box.
    QWidget mainWindow;
    QtPrompter boxes(&mainWindow);
    TLogin withBoxes(store.dm(), store.context, store.disk, boxes, sale, &mainWindow);
    NextBox wrong;
    // Types straight into this second dialog's fields, since the fixture's helpers look only in
    // the fixture's own dialog.
    QTimer::singleShot(0, &withBoxes, [&] {
        for (const auto &[name, text] : {std::pair{"Edit3", "c03"}, std::pair{"Edit4", "bad"}}) {
            auto *field = withBoxes.findChild<QLineEdit *>(QLatin1String(name));
            field->setFocus();
            QTest::keyClicks(field, QString::fromLatin1(text));
            QTest::keyClick(field, Qt::Key_Return);
        }
        // Closing ends the run without a login, so RunLogin answers false.
        withBoxes.close();
    });
    EXPECT_FALSE(RunLogin(withBoxes));
    ASSERT_TRUE(wrong.seen);
    EXPECT_EQ(wrong.text, QStringLiteral("密码错误！"));
    EXPECT_EQ(wrong.owner, &withBoxes);
    EXPECT_EQ(wrong.title, QStringLiteral("错误"));
}

}  // namespace
