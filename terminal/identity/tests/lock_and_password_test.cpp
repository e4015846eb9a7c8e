/*
 * Drives the lock window Txtsd and the password window TCHPWD with real key events and clicks,
 * while a ScriptedPrompter records every message. LockTerminal, ChangeOperatorPassword and
 * RunLogin block in the window's own event loop. So each test queues its actions on a zero-delay
 * timer before making the call, and the actions then run inside that loop. The fixture registers
 * the terminal, adds operator 3 with password "333", puts that operator in the context and shows
 * the main window. ShowWatcher samples the locked flag at each Show event of that window.
 */
#include "identity_store.h"
#include "next_box.h"

#include "terminal/identity/password_digest.h"
#include "terminal/identity/tchpwd.h"
#include "terminal/identity/tlogin.h"
#include "terminal/identity/txtsd.h"
#include "terminal/sale/testing/quiet_sale_entry.h"
#include "terminal/sale/testing/recording_sale_window.h"
#include "terminal/session/qt_prompter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Records whether the terminal was still locked when the main window came back.
class ShowWatcher : public QObject {
public:
    // Keeps a reference rather than a copy, so each Show reads the flag's current value; the flag
    // must outlive the watcher.
    explicit ShowWatcher(const bool &locked) : locked_(locked) {}
    std::vector<bool> lockedAtShow;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Adds one entry per Show of the watched window, in order, so the last entry belongs to
        // the latest return of the main window.
        if (event->type() == QEvent::Show)
            lockedAtShow.push_back(locked_);
        // Never consumes the event, so the window still shows normally.
        return false;
    }

private:
    const bool &locked_;
};

class LockAndPasswordTest : public ::testing::Test {
protected:
    LockAndPasswordTest()
    {
        store.registerTerminal();
        store.addOperator(3, QStringLiteral("c03"), QStringLiteral("张三"), QStringLiteral("333"), 1,
                          QStringLiteral("111111111"));
        store.context.operatorId = QStringLiteral("3");
        store.context.operatorPassword = QStringLiteral("333");
        // The window must be visible so that locking has something to hide and the watcher sees it
        // shown again.
        mainWindow.installEventFilter(&watcher);
        mainWindow.show();
    }

    // Finds the entry by object name; a wrong name yields nullptr.
    static QLineEdit *entry(QWidget &window, const char *name)
    {
        return window.findChild<QLineEdit *>(QLatin1String(name));
    }

    // Sets focus first so the key goes through the entry the window handles, then sends one key,
    // Return unless told otherwise.
    static void typeInto(QLineEdit *edit, const QString &text, Qt::Key key = Qt::Key_Return)
    {
        edit->setFocus();
        edit->setText(text);
        QTest::keyClick(edit, key);
    }

    // Locks the terminal and tries the passwords in turn, each closing the lock window its own way.
    void lockAndTry(const std::vector<std::pair<QString, std::function<void()>>> &attempts)
    {
        // Queued on the lock window, so it runs once LockTerminal is inside its loop. It checks
        // the locked state, then applies attempts until the window closes. The final ASSERT leaves
        // only this lambda, but it still marks the test failed.
        QTimer::singleShot(0, &xtsd, [&] {
            EXPECT_TRUE(locked);
            EXPECT_TRUE(mainWindow.isHidden());
            EXPECT_TRUE(entry(xtsd, "Edit1")->text().isEmpty());
            for (const auto &[password, close] : attempts) {
                // Once an attempt unlocks, the remaining attempts are skipped.
                if (!xtsd.isVisible())
                    break;
                entry(xtsd, "Edit1")->setText(password);
                close();
            }
            ASSERT_FALSE(xtsd.isVisible()) << "still locked";
        });
        // Returns only after the queued attempts have closed the window.
        LockTerminal(xtsd, mainWindow, locked);
    }

    // Each helper submits or leaves the lock window a different way: Enter, closing, Escape or the
    // Button1 button. The first test shows every one of them is checked against the password.
    void pressEnter() { QTest::keyClick(entry(xtsd, "Edit1"), Qt::Key_Return); }
    void clickUnlock() { xtsd.findChild<QPushButton *>(QStringLiteral("Button1"))->click(); }
    void closeWindow() { xtsd.close(); }
    void pressEscape() { QTest::keyClick(entry(xtsd, "Edit1"), Qt::Key_Escape); }

    // Runs the password window and acts inside it.
    void changePassword(std::function<void()> act)
    {
        // act is copied into the lambda. Afterwards Button2 is clicked if the window is still up,
        // so ChangeOperatorPassword returns even when act left the window open.
        QTimer::singleShot(0, &chpwd, [&, act] {
            act();
            if (chpwd.isVisible())
                chpwd.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
        });
        ChangeOperatorPassword(chpwd);
    }

    // Member order matters. locked exists before watcher refers to it. xtsd, parented to
    // mainWindow, is destroyed before mainWindow, so its parent never deletes it a second time.
    IdentityStore store;
    bool locked = false;
    ShowWatcher watcher{locked};
    QWidget mainWindow;
    Txtsd xtsd{store.context, store.prompter, &mainWindow};
    TCHPWD chpwd{store.dm(), store.context, store.prompter};
};

// Four wrong attempts, each ended a different way, give one error prompt each: "wrong" twice, "333
// " whose trailing blank is not trimmed, and an empty entry. "333" with Enter then unlocks. The
// watcher shows the main window came back while locked was still true, so the flag is cleared
// after the show.
TEST_F(LockAndPasswordTest, OnlyTheOperatorsPasswordUnlocks)
{
    EXPECT_EQ(xtsd.objectName(), QStringLiteral("xtsd"));
    EXPECT_EQ(xtsd.windowTitle(), QStringLiteral("收银软件"));
    EXPECT_EQ(entry(xtsd, "Edit1")->echoMode(), QLineEdit::Password);

    lockAndTry({{QStringLiteral("wrong"), [&] { pressEnter(); }},
                {QStringLiteral("wrong"), [&] { closeWindow(); }},
                {QStringLiteral("333 "), [&] { pressEscape(); }},
                {QString(), [&] { clickUnlock(); }},
                {QStringLiteral("333"), [&] { pressEnter(); }}});
    // Exactly one prompt per refused attempt; the accepted attempt adds none.
    ASSERT_EQ(store.prompter.shown.size(), 4u);
    for (const auto &shown : store.prompter.shown) {
        EXPECT_EQ(shown.text, QStringLiteral("密码输入不正确."));
        EXPECT_EQ(shown.caption, QStringLiteral("注意"));
        EXPECT_EQ(shown.icon, PromptIcon::Error);
    }
    EXPECT_FALSE(locked);
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_EQ(watcher.lockedAtShow.back(), true);

    // The entry starts empty at the next lock; the close button takes the right password too.
    lockAndTry({{QStringLiteral("333"), [&] { closeWindow(); }}});
    EXPECT_FALSE(locked);
    EXPECT_TRUE(mainWindow.isVisible());
}

// Return on Edit1 with a wrong password prompts once and keeps focus there; with "333" it moves to
// Edit2. Down and Up step between entries, Return on Edit2 reaches Edit3, and Down from Edit3
// reaches Button1. A confirmation that differs from Edit2 prompts while the window stays open. The
// helper then clicks Button2, and the context and the stored digest still hold "333".
TEST_F(LockAndPasswordTest, PasswordWindowKeys)
{
    EXPECT_EQ(chpwd.objectName(), QStringLiteral("CHPWD"));
    EXPECT_EQ(chpwd.windowTitle(), QStringLiteral("更改密码"));
    QLineEdit *edit1 = entry(chpwd, "Edit1");
    QLineEdit *edit2 = entry(chpwd, "Edit2");
    QLineEdit *edit3 = entry(chpwd, "Edit3");
    changePassword([&] {
        typeInto(edit1, QStringLiteral("wrong"));
        EXPECT_EQ(chpwd.focusWidget(), edit1);
        EXPECT_EQ(store.prompter.texts(), QStringList{QStringLiteral("密码输入错误")});
        QTest::keyClick(edit1, Qt::Key_Down);
        EXPECT_EQ(chpwd.focusWidget(), edit2);
        QTest::keyClick(edit2, Qt::Key_Up);
        EXPECT_EQ(chpwd.focusWidget(), edit1);
        typeInto(edit1, QStringLiteral("333"));
        EXPECT_EQ(chpwd.focusWidget(), edit2);
        typeInto(edit2, QStringLiteral("new"), Qt::Key_Down);
        EXPECT_EQ(chpwd.focusWidget(), edit3);
        QTest::keyClick(edit3, Qt::Key_Up);
        EXPECT_EQ(chpwd.focusWidget(), edit2);
        QTest::keyClick(edit2, Qt::Key_Return);
        EXPECT_EQ(chpwd.focusWidget(), edit3);
        QTest::keyClick(edit3, Qt::Key_Down);
        EXPECT_EQ(chpwd.focusWidget(), chpwd.findChild<QPushButton *>(QStringLiteral("Button1")));
        typeInto(edit3, QStringLiteral("nwe"));
        EXPECT_EQ(store.prompter.texts().last(), QStringLiteral("新密码不相同!"));
        EXPECT_TRUE(chpwd.isVisible());
    });
    EXPECT_EQ(store.context.operatorPassword, QStringLiteral("333"));
    EXPECT_EQ(store.text(QStringLiteral("select user_pwd from login where id=3")),
              PasswordDigest(QStringLiteral("333")));
    // The entries keep their texts for the next use.
    EXPECT_EQ(edit2->text(), QStringLiteral("new"));
}

// Down moves past a wrong current password. The whole pass gives exactly one error prompt, ends
// with focus back on Edit1, and changes nothing.
TEST_F(LockAndPasswordTest, ArrowingPastTheCurrentPasswordChangesNothing)
{
    changePassword([&] {
        entry(chpwd, "Edit1")->setText(QStringLiteral("guess"));
        QTest::keyClick(entry(chpwd, "Edit1"), Qt::Key_Down);
        typeInto(entry(chpwd, "Edit2"), QStringLiteral("mine"));
        typeInto(entry(chpwd, "Edit3"), QStringLiteral("mine"));
        EXPECT_EQ(chpwd.focusWidget(), entry(chpwd, "Edit1"));
    });
    EXPECT_EQ(store.prompter.texts(), QStringList{QStringLiteral("密码输入错误")});
    EXPECT_EQ(store.context.operatorPassword, QStringLiteral("333"));
}

// After the change the context holds the new password. The lock then refuses "333" and accepts the
// new one, and the login window over the same store does the same for code c03.
TEST_F(LockAndPasswordTest, NewPasswordUnlocksAndLogsIn)
{
    changePassword([&] {
        typeInto(entry(chpwd, "Edit1"), QStringLiteral("333"));
        typeInto(entry(chpwd, "Edit2"), QStringLiteral("新密码"));
        entry(chpwd, "Edit3")->setText(QStringLiteral("新密码"));
        chpwd.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        EXPECT_FALSE(chpwd.isVisible());
    });
    EXPECT_EQ(store.prompter.texts(), QStringList{QStringLiteral("密码已经更改!")});
    EXPECT_EQ(store.context.operatorPassword, QStringLiteral("新密码"));

    store.prompter.shown.clear();
    lockAndTry({{QStringLiteral("333"), [&] { pressEnter(); }},
                {QStringLiteral("新密码"), [&] { pressEnter(); }}});
    EXPECT_EQ(store.prompter.texts(), QStringList{QStringLiteral("密码输入不正确.")});
    EXPECT_FALSE(locked);

    // Adds a sales table next to the identity tables before the login path runs over this store.
    store.exec(QStringLiteral("create table m_sales_t (id integer primary key, saleid integer)"));
    // The local clock is kept separate from the store's server clock.
    SettableClock localClock(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    RecordingSaleWindow saleWindow;
    QuietSaleEntry quiet(store.dm(), store.dm().programFolder(), localClock, saleWindow);
    TLogin login(store.dm(), store.context, store.disk, store.prompter, quiet.sale);
    for (const auto &[password, accepted] : {std::pair{QStringLiteral("333"), false},
                                              std::pair{QStringLiteral("新密码"), true}}) {
        // The password is copied into the queued lambda. Edit3 takes the code and Edit4 the
        // password, and a login window that is still open is closed, so RunLogin returns false.
        QTimer::singleShot(0, &login, [&, password = password] {
            typeInto(entry(login, "Edit3"), QStringLiteral("c03"));
            typeInto(entry(login, "Edit4"), password);
            if (login.isVisible())
                login.close();
        });
        EXPECT_EQ(RunLogin(login), accepted);
    }
}

// Texts typed as a cashier types them, without clearing what the entries kept from the last use.
TEST_F(LockAndPasswordTest, ASecondChangeTypesOverTheKeptTexts)
{
    // Sends key presses only, with no setText, then Return.
    const auto typeKeys = [&](const char *name, const QString &text) {
        QTest::keyClicks(entry(chpwd, name), text);
        QTest::keyClick(entry(chpwd, name), Qt::Key_Return);
    };
    // Two rounds: "333" to "first", then "first" to "second". The second round's current password
    // must match what the first round stored, and focus must start on Edit1 each time.
    for (const auto &[current, next] : {std::pair{"333", "first"}, std::pair{"first", "second"}}) {
        SCOPED_TRACE(next);
        changePassword([&, current = current, next = next] {
            EXPECT_EQ(chpwd.focusWidget(), entry(chpwd, "Edit1"));
            typeKeys("Edit1", QString::fromLatin1(current));
            typeKeys("Edit2", QString::fromLatin1(next));
            typeKeys("Edit3", QString::fromLatin1(next));
        });
        // Each round leaves the context on the password it set, and the store ends with the digest
        // of "second".
        EXPECT_EQ(store.context.operatorPassword, QString::fromLatin1(next));
    }
    EXPECT_EQ(store.text(QStringLiteral("select user_pwd from login where id=3")),
              PasswordDigest(QStringLiteral("second")));
}

// Real boxes, each over the window that asked for it, though the prompter's own parent is the
// main window: over a closing password window or a hidden main window the keys would be lost.
TEST_F(LockAndPasswordTest, RealBoxesStandOverTheWindowThatAsked)
{
    // A real QtPrompter parented to the main window, used by both windows below; NextBox answers
    // each real box and notes the window it was placed over.
    QtPrompter boxes(&mainWindow);
    TCHPWD chpwdWithBoxes(store.dm(), store.context, boxes, &mainWindow);
    Txtsd xtsdWithBoxes(store.context, boxes, &mainWindow);

    // Created before the modal call, so its polling timer is already running inside the window's
    // loop.
    NextBox changed;
    QTimer::singleShot(0, &chpwdWithBoxes, [&] {
        entry(chpwdWithBoxes, "Edit1")->setText(QStringLiteral("333"));
        entry(chpwdWithBoxes, "Edit2")->setText(QStringLiteral("new"));
        typeInto(entry(chpwdWithBoxes, "Edit3"), QStringLiteral("new"));
    });
    ChangeOperatorPassword(chpwdWithBoxes);
    ASSERT_TRUE(changed.seen);
    EXPECT_EQ(changed.text, QStringLiteral("密码已经更改!"));
    // The box stands over the password window even though the prompter's parent is the main
    // window.
    EXPECT_EQ(changed.owner, &chpwdWithBoxes);
    EXPECT_EQ(changed.title, kApplicationTitle);
    EXPECT_FALSE(chpwdWithBoxes.isVisible());

    NextBox refused;
    QTimer::singleShot(0, &xtsdWithBoxes, [&] {
        // First a wrong password, then the one set just above, which unlocks.
        typeInto(entry(xtsdWithBoxes, "Edit1"), QStringLiteral("wrong"));
        typeInto(entry(xtsdWithBoxes, "Edit1"), QStringLiteral("new"));
    });
    LockTerminal(xtsdWithBoxes, mainWindow, locked);
    ASSERT_TRUE(refused.seen);
    EXPECT_EQ(refused.text, QStringLiteral("密码输入不正确."));
    // This box also stands over the window that asked, here the lock window, and has its own
    // title.
    EXPECT_EQ(refused.owner, &xtsdWithBoxes);
    EXPECT_EQ(refused.title, QStringLiteral("注意"));
    EXPECT_FALSE(locked);

    // The desktop would show the program's name for an empty title.
    NextBox untitled;
    // With no window asking, the box goes over the prompter's parent, and the empty title becomes
    // blank text rather than an empty string.
    boxes.ask(QStringLiteral("确定退出系统么?"), QString(), PromptButtons::OkCancel, PromptIcon::None);
    ASSERT_TRUE(untitled.seen);
    EXPECT_EQ(untitled.owner, &mainWindow);
    EXPECT_FALSE(untitled.title.isEmpty());
    EXPECT_TRUE(untitled.title.trimmed().isEmpty()) << untitled.title.toStdString();
}

}  // namespace
