/*
 * Exercises the registration dialog on an empty store with the local clock fixed at 10:15:20 on 4
 * March 2026. It covers the defaults, walking with Up and Down, the order of the entry checks, the
 * stored row, closing without writing, a taken number, a refused insert and the centred modal run.
 * Entries are reached by their object names Edit1 to Edit5.
 */
#include "terminal/members/member_registration.h"
#include "terminal/members/tests/member_store.h"
#include "terminal/members/tform2.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The proposed number at the local clock's 10:15:20 on 4 March 2026.
const QString kProposedNumber = NewMemberNumber(QDateTime(QDate(2026, 3, 4), QTime(10, 15, 20)));

class TForm2Test : public MemberStoreTest {
protected:
    void SetUp() override
    {
        MemberStoreTest::SetUp();
        // Built on the fixture's local clock, so the proposed number and the validity default are
        // fixed. It is shown so that showEvent places focus and key clicks reach the entries.
        form = std::make_unique<TForm2>(*dm, prompter, localClock);
        form->show();
    }

    QLineEdit *entry(int row) const
    {
        // Row 1 is Edit1, the number, through row 5, Edit5, the validity date.
        return form->findChild<QLineEdit *>(QStringLiteral("Edit%1").arg(row));
    }
    void press(int row, Qt::Key key) { QTest::keyClick(entry(row), key); }
    qint64 members() { return scalar(QStringLiteral("select count(*) from m_hyda")).toLongLong(); }

    std::unique_ptr<TForm2> form;
};

TEST_F(TForm2Test, ProposesANumberDefaultsAndFiveYears)
{
    EXPECT_EQ(form->objectName(), QStringLiteral("Form2"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("会员办理[F4 关闭  F9 确认]"));
    EXPECT_EQ(form->size(), QSize(404, 306));
    EXPECT_EQ(form->font().pixelSize(), 15);
    // Day 63 gives minute (62*24+10)*60+15 = 89895, followed by second 20.
    EXPECT_EQ(kProposedNumber, QStringLiteral("20268989520"));
    EXPECT_EQ(entry(1)->text(), kProposedNumber);
    EXPECT_FALSE(entry(1)->isEnabled());
    EXPECT_TRUE(entry(1)->isReadOnly());
    EXPECT_EQ(entry(2)->text(), QStringLiteral("默认会员"));
    EXPECT_EQ(entry(3)->text(), QStringLiteral("普通会员"));
    EXPECT_TRUE(entry(4)->text().isEmpty());
    // 1825 days from 4 March 2026 passes 29 February 2028, so the date lands on 3 March 2031, not
    // the 4th.
    EXPECT_EQ(entry(5)->text(), QStringLiteral("2031-03-03"));
    // Focus starts on the third row, not on the first editable one.
    EXPECT_EQ(form->focusWidget(), entry(3));
}

TEST_F(TForm2Test, UpAndDownWalkTheEntriesButNeverTheNumber)
{
    const struct {
        int from;
        Qt::Key key;
        int to;
    } cases[] = {
        {2, Qt::Key_Up, 5},   {3, Qt::Key_Up, 2},   {4, Qt::Key_Up, 3},   {5, Qt::Key_Up, 4},
        {2, Qt::Key_Down, 3}, {3, Qt::Key_Down, 4}, {4, Qt::Key_Down, 5}, {5, Qt::Key_Down, 2},
    };
    // Row 1 is never a target: Up from row 2 wraps to row 5, and Down from row 5 wraps to row 2.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        entry(c.from)->setFocus();
        press(c.from, c.key);
        EXPECT_EQ(form->focusWidget(), entry(c.to));
    }
}

TEST_F(TForm2Test, F9ChecksTheEntriesInOrderAndWritesNothingOnARefusal)
{
    const struct {
        int row;
        QString text;
        QString message;
    } steps[] = {
        {3, QStringLiteral("  "), QStringLiteral("名称不能为空")},
        {3, QStringLiteral("普通会员"), QStringLiteral("电话不能为空")},
        {4, QStringLiteral(" "), QStringLiteral("电话不能为空")},
        {4, QStringLiteral("13600136000"), QString()},
        {5, QString(), QStringLiteral("日期不能错误!")},
        {5, QStringLiteral("2031-02-30"), QStringLiteral("日期不能错误!")},
        {5, QStringLiteral("31/03/2031"), QStringLiteral("日期不能错误!")},
    };
    entry(3)->clear();
    // Steps build on one another: each sets one row and keeps the earlier texts, so every F9 fails
    // at the first check not yet met. A step without a message only arranges text.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.text.toStdString());
        // Text of only spaces is refused like empty text, because the check trims.
        entry(step.row)->setText(step.text);
        if (step.message.isEmpty())
            continue;
        prompter.shown.clear();
        press(step.row, Qt::Key_F9);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, step.message);
        EXPECT_EQ(prompter.shown[0].caption, kApplicationTitle);
        EXPECT_EQ(prompter.shown[0].icon, PromptIcon::None);
        EXPECT_TRUE(form->isVisible());
    }
    // None of the refusals reached the store.
    EXPECT_EQ(members(), 0);
}

TEST_F(TForm2Test, F9StoresTheMemberWithTheSecondAndThirdRowsCrossed)
{
    // The defaults leave the telephone empty, so the first F9 is refused.
    press(3, Qt::Key_F9);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("电话不能为空")});
    EXPECT_TRUE(form->isVisible());

    // The leading space passes the check, which trims, but the text is stored as typed.
    entry(4)->setText(QStringLiteral(" 13600136000"));
    press(4, Qt::Key_F9);
    // Still one prompt: success shows nothing more.
    EXPECT_EQ(prompter.texts().size(), 1);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->result(), QDialog::Accepted);

    QSqlQuery row = sql(QStringLiteral("select * from m_hyda"));
    ASSERT_TRUE(row.next());
    const QSqlRecord stored = row.record();
    EXPECT_EQ(stored.value(QStringLiteral("code")).toString(), kProposedNumber);
    // The second row's default text is stored as the card type and the third row's as the name.
    EXPECT_EQ(stored.value(QStringLiteral("cardtype")).toString(), QStringLiteral("默认会员"));
    EXPECT_EQ(stored.value(QStringLiteral("name")).toString(), QStringLiteral("普通会员"));
    EXPECT_EQ(stored.value(QStringLiteral("lxdh")).toString(), QStringLiteral(" 13600136000"));
    // The validity date is stored as the start of that day.
    EXPECT_EQ(stored.value(QStringLiteral("yxq")).toString(), QStringLiteral("2031-03-03 00:00:00"));
    EXPECT_EQ(stored.value(QStringLiteral("jf")).toDouble(), 0);
    EXPECT_EQ(stored.value(QStringLiteral("bz")).toInt(), 0);
    EXPECT_EQ(stored.value(QStringLiteral("passd")).toString(), QStringLiteral("0"));
    // The registration time is the local clock's 10:15:20, not the server's 09:30.
    EXPECT_EQ(stored.value(QStringLiteral("zcrq")).toString(), QStringLiteral("2026-03-04 10:15:20"));
    EXPECT_FALSE(stored.value(QStringLiteral("id")).isNull());
    EXPECT_FALSE(row.next());
    // The commit leaves no transaction open.
    EXPECT_FALSE(dm->UniTransaction1().Active());
}

TEST_F(TForm2Test, F4AndEscapeCloseWithoutWriting)
{
    // The same form is shown again for each key. F4 is handled by EditKeyDown; Escape passes the
    // filter and reaches the dialog.
    for (const Qt::Key key : {Qt::Key_F4, Qt::Key_Escape}) {
        form->show();
        entry(4)->setText(QStringLiteral("13600136000"));
        press(4, key);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->result(), QDialog::Rejected);
    }
    EXPECT_EQ(members(), 0);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TForm2Test, ANumberAlreadyTakenIsRefusedAndAFreshOneProposed)
{
    // An existing member already holds the number the form proposed.
    addMember({kProposedNumber, QStringLiteral("李娜"), QStringLiteral("13900139002"),
               QStringLiteral("银卡"), QStringLiteral("2029-06-30 00:00:00"), 560, 0});
    entry(4)->setText(QStringLiteral("13600136000"));
    // The clock moves on so that the fresh proposal differs from the taken number.
    localClock.advance(1000);
    press(4, Qt::Key_F9);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("会员编号已存在，已换新编号，请重新确认")});
    EXPECT_TRUE(form->isVisible());
    // Only the arranged member exists; the refused attempt wrote nothing.
    EXPECT_EQ(members(), 1);
    EXPECT_FALSE(dm->UniTransaction1().Active());
    EXPECT_EQ(entry(1)->text(), NewMemberNumber(localClock.now()));

    // The retry with the new number succeeds and closes the window.
    press(4, Qt::Key_F9);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from m_hyda where lxdh='13600136000'")).toInt(), 1);
}

TEST_F(TForm2Test, ARefusedInsertIsReportedAndTheWindowStaysOpen)
{
    // The trigger makes every insert into the table fail with its own message.
    sql(QStringLiteral("create trigger refuse_members before insert on m_hyda "
                       "begin select raise(abort, 'members are closed'); end"));
    entry(4)->setText(QStringLiteral("13600136000"));
    press(4, Qt::Key_F9);
    ASSERT_EQ(prompter.shown.size(), 1u);
    // The store's message reaches the cashier through the prompter with the Error icon.
    EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("members are closed")));
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Error);
    EXPECT_TRUE(form->isVisible());
    // The failed attempt leaves no transaction open.
    EXPECT_FALSE(dm->UniTransaction1().Active());
    EXPECT_EQ(members(), 0);
}

TEST_F(TForm2Test, RegistrationIsModalAndCentredOnTheMainWindow)
{
    // Dropping the fixture's form leaves the dialog built by ShowMemberRegistration as the only
    // modal window.
    form.reset();
    QWidget mainWindow;
    mainWindow.setGeometry(100, 80, 1000, 700);
    mainWindow.show();
    // A zero-delay timer fires inside exec's event loop, so it can act in the modal form. F9
    // accepts the form, which ends exec.
    QTimer::singleShot(0, &mainWindow, [&] {
        auto *shown = qobject_cast<TForm2 *>(QApplication::activeModalWidget());
        ASSERT_NE(shown, nullptr);
        // Centred on the main window's frame, as ShowMemberRegistration arranges with a parent.
        EXPECT_EQ(shown->frameGeometry().center(), mainWindow.frameGeometry().center());
        EXPECT_EQ(shown->focusWidget()->objectName(), QStringLiteral("Edit3"));
        auto *telephone = shown->findChild<QLineEdit *>(QStringLiteral("Edit4"));
        telephone->setText(QStringLiteral("13600136000"));
        QTest::keyClick(telephone, Qt::Key_F9);
    });
    ShowMemberRegistration(*dm, prompter, localClock, &mainWindow);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(members(), 1);
    // The form lives on the function's stack, so no TForm2 child outlives the call.
    EXPECT_TRUE(mainWindow.findChildren<TForm2 *>().isEmpty());
}

}  // namespace
