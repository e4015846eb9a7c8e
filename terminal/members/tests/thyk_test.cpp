/*
 * Drives the member lookup window through identifyMember on a store holding one member valid until
 * the end of 2030. Each test acts from a zero-delay timer inside the modal loop, and the identify
 * helper cancels whatever is still open. The answer and the member state therefore show only what
 * the action did. Cases cover the opening state, refusals, lookup by telephone, validity by the
 * server clock, cancelling and confirming.
 */
#include "terminal/members/thyk.h"
#include "terminal/members/member_state.h"
#include "terminal/members/tests/member_store.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString kCard = QStringLiteral("88000001");
const QString kPhone = QStringLiteral("13800138001");

class ThykTest : public MemberStoreTest {
protected:
    void SetUp() override
    {
        MemberStoreTest::SetUp();
        // Valid until 31 December 2030, long after the fixture's server time of 4 March 2026.
        addMember({kCard, QStringLiteral("张伟"), kPhone, QStringLiteral("金卡"),
                   QStringLiteral("2030-12-31 00:00:00"), 1280, 3560.5});
        hyk = std::make_unique<Thyk>(*dm, prompter);
    }

    QLineEdit *entry(const char *name) const { return hyk->findChild<QLineEdit *>(QLatin1String(name)); }
    QPushButton *button(const char *name) const
    {
        return hyk->findChild<QPushButton *>(QLatin1String(name));
    }
    QString label3() const { return hyk->findChild<QLabel *>(QStringLiteral("Label3"))->text(); }

    // Opens the window as the member command does and acts in it; whatever is still open
    // afterwards is cancelled. Answers what the window answered.
    bool identify(const std::function<void()> &act)
    {
        // Runs once identifyMember's modal loop is running. BitBtn2 cancels anything still open,
        // so the loop always ends.
        QTimer::singleShot(0, hyk.get(), [this, act] {
            act();
            if (hyk->isVisible())
                button("BitBtn2")->click();
        });
        // Blocks until the window closes and answers whether the cashier confirmed.
        return hyk->identifyMember(member);
    }

    void enterCard(const QString &text)
    {
        entry("Edit1")->setText(text);
        // Return in Edit1 starts the lookup.
        QTest::keyClick(entry("Edit1"), Qt::Key_Return);
    }

    MemberState member;
    std::unique_ptr<Thyk> hyk;
};

TEST_F(ThykTest, OpensEmptyWithTheFlagCleared)
{
    EXPECT_EQ(hyk->objectName(), QStringLiteral("hyk"));
    EXPECT_EQ(hyk->windowTitle(), QStringLiteral("会员消费"));
    EXPECT_EQ(hyk->size(), QSize(385, 202));
    EXPECT_EQ(hyk->font().pixelSize(), 16);
    EXPECT_TRUE(entry("Edit2")->isReadOnly());

    // The flag and texts left over from before show that opening resets them.
    member.identified = true;
    entry("Edit1")->setText(QStringLiteral("left over"));
    entry("Edit2")->setText(QStringLiteral("left over"));
    const bool confirmed = identify([&] {
        EXPECT_FALSE(member.identified);
        EXPECT_TRUE(entry("Edit1")->text().isEmpty());
        EXPECT_TRUE(entry("Edit2")->text().isEmpty());
        EXPECT_TRUE(label3().isEmpty());
        EXPECT_EQ(hyk->focusWidget(), entry("Edit1"));
        // Escape closes without confirming and without a prompt.
        QTest::keyClick(entry("Edit1"), Qt::Key_Escape);
        EXPECT_FALSE(hyk->isVisible());
    });
    EXPECT_FALSE(confirmed);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ThykTest, RefusalsKeepTheWindowOpenWithTheEntrySelected)
{
    // Expired one minute before the server's 09:30.
    addMember({QStringLiteral("88000009"), QStringLiteral("王芳"), QStringLiteral("13700137009"),
               QStringLiteral("银卡"), QStringLiteral("2026-03-04 09:29:00"), 0, 0});
    // Has no telephone and no validity end, and is refused as expired.
    addMember({QStringLiteral("88000010"), QStringLiteral("赵磊"), QString(), QStringLiteral("银卡"),
               QString(), 0, 0});
    // An empty entry has its own message. An unknown entry and one with a leading space share a
    // message, because the entry is matched as typed. An expired member is refused whether found
    // by card or by telephone.
    const struct {
        QString entry;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("请输入会员卡号.")},
        {QStringLiteral("99999999"), QStringLiteral("请输入正确的会员卡号.")},
        {QStringLiteral(" 88000001"), QStringLiteral("请输入正确的会员卡号.")},
        {QStringLiteral("88000009"), QStringLiteral("此会员的有效期已到.")},
        {QStringLiteral("13700137009"), QStringLiteral("此会员的有效期已到.")},
        // No end of validity on record: not a member without limit.
        {QStringLiteral("88000010"), QStringLiteral("此会员的有效期已到.")},
    };
    identify([&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.entry.toStdString());
            prompter.shown.clear();
            enterCard(c.entry);
            ASSERT_EQ(prompter.shown.size(), 1u);
            EXPECT_EQ(prompter.shown[0].text, c.message);
            EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("提示"));
            EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Warning);
            EXPECT_TRUE(hyk->isVisible());
            // The entry keeps its text, all of it selected, so the cashier can type over it.
            EXPECT_EQ(entry("Edit1")->text(), c.entry);
            EXPECT_EQ(entry("Edit1")->selectedText(), c.entry);
            // A refusal leaves the name empty and the flag clear.
            EXPECT_TRUE(entry("Edit2")->text().isEmpty());
            EXPECT_FALSE(member.identified);
        }
    });
}

TEST_F(ThykTest, TheTelephoneFindsTheMemberAndShowsItsCard)
{
    const bool confirmed = identify([&] {
        // Found by telephone, the card entry is replaced by the member's card code.
        enterCard(kPhone);
        EXPECT_TRUE(prompter.shown.empty());
        EXPECT_EQ(entry("Edit1")->text(), kCard);
        EXPECT_EQ(entry("Edit2")->text(), QStringLiteral("张伟"));
        EXPECT_EQ(label3(), QStringLiteral("会员有效期：2030-12-31 00:00:00"));
        // Focus moves to BitBtn1, so Return confirms.
        EXPECT_EQ(hyk->focusWidget(), button("BitBtn1"));
        QTest::keyClick(button("BitBtn1"), Qt::Key_Return);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(member.identified);
    // The fixture member is the only row, and its stored id is 1.
    EXPECT_EQ(member.id, QStringLiteral("1"));
    EXPECT_EQ(member.code, kCard);
    // Points and amount show without trailing zeros: 1280 and 3560.5.
    EXPECT_EQ(member.points, QStringLiteral("1280"));
    EXPECT_EQ(member.amount, QStringLiteral("3560.5"));
    EXPECT_EQ(member.cardType, QStringLiteral("金卡"));
}

TEST_F(ThykTest, ValidityEndsAtYxqByTheServerClock)
{
    const struct {
        QDateTime server;
        QString yxq;
        bool valid;
    } cases[] = {
        {kServerNow, QStringLiteral("2026-03-04 09:31:00"), true},
        {kServerNow, QStringLiteral("2026-03-04 09:29:00"), false},
        {kServerNow, QStringLiteral("2026-03-04 09:30:00"), false},
        {kServerNow.addMSecs(-1), QStringLiteral("2026-03-04 09:30:00"), true},
        // Long past by the workstation's clock, still valid by the server's.
        {QDateTime(QDate(2001, 5, 6), QTime(8, 0)), QStringLiteral("2001-05-06 08:01:00"), true},
    };
    // The table is emptied and the card re-added, so each case changes only yxq and the server
    // clock.
    sql(QStringLiteral("delete from m_hyda"));
    addMember({kCard, QStringLiteral("张伟"), kPhone, QStringLiteral("金卡"), QString(), 0, 0});
    for (const auto &c : cases) {
        SCOPED_TRACE((c.server.toString(Qt::ISODateWithMs) + QLatin1Char(' ') + c.yxq).toStdString());
        // Validity follows this clock, not the workstation's.
        serverClock.set(c.server);
        QSqlQuery update(dm->UniConnection1());
        update.prepare(QStringLiteral("update m_hyda set yxq=:yxq"));
        update.bindValue(QStringLiteral(":yxq"), c.yxq);
        ASSERT_TRUE(update.exec());
        prompter.shown.clear();
        // Only the lookup runs; identify then cancels, so the flag reflects the lookup alone.
        identify([&] { enterCard(kCard); });
        EXPECT_EQ(member.identified, c.valid);
        EXPECT_EQ(prompter.texts(),
                  c.valid ? QStringList() : QStringList{QStringLiteral("此会员的有效期已到.")});
    }
}

TEST_F(ThykTest, CancellingAfterALookupKeepsTheMemberUnconfirmed)
{
    // Three ways to cancel: the cancel button, Escape on the confirm button, and Escape in the
    // name entry.
    const std::function<void()> cancels[] = {
        [&] { button("BitBtn2")->click(); },
        [&] { QTest::keyClick(button("BitBtn1"), Qt::Key_Escape); },
        [&] { QTest::keyClick(entry("Edit2"), Qt::Key_Escape); },
    };
    for (const auto &cancel : cancels) {
        member = MemberState();
        const bool confirmed = identify([&] {
            enterCard(kCard);
            cancel();
            EXPECT_FALSE(hyk->isVisible());
        });
        EXPECT_FALSE(confirmed);
        // Not confirmed, yet filled and flagged, so callers must go by the answer and not by the
        // flag.
        EXPECT_TRUE(member.identified);
        EXPECT_EQ(member.code, kCard);
    }

    // Opening again starts over.
    EXPECT_FALSE(identify([] {}));
    // Reopening clears what the cancelled lookup left.
    EXPECT_FALSE(member.identified);
}

TEST_F(ThykTest, ConfirmingNeedsAMemberFound)
{
    const bool confirmed = identify([&] {
        entry("Edit1")->setText(kCard);
        // The card is typed without Return, so no lookup has run and confirming is refused.
        button("BitBtn1")->click();
        EXPECT_TRUE(hyk->isVisible());
        EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("请输入正确的会员卡号.")});
        EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("提示"));
        EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Warning);
        EXPECT_EQ(entry("Edit1")->selectedText(), kCard);

        enterCard(kCard);
        // Return in the name entry confirms once a member is found.
        QTest::keyClick(entry("Edit2"), Qt::Key_Return);
        EXPECT_FALSE(hyk->isVisible());
    });
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(member.identified);
}

TEST_F(ThykTest, ARefusedLookupIsReportedAndTheWindowStaysOpen)
{
    // Without the table the lookup statement fails.
    sql(QStringLiteral("drop table m_hyda"));
    identify([&] {
        enterCard(kCard);
        ASSERT_EQ(prompter.shown.size(), 1u);
        // A store failure is reported under the application title with the Error icon, and focus
        // returns to Edit1.
        EXPECT_EQ(prompter.shown[0].caption, kApplicationTitle);
        EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Error);
        EXPECT_TRUE(hyk->isVisible());
        EXPECT_EQ(hyk->focusWidget(), entry("Edit1"));
    });
    EXPECT_FALSE(member.identified);
}

}  // namespace
