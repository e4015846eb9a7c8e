/*
 * Drives the Tbackpay refund dialog with a scripted prompter and a commit callback that counts its
 * calls. Return or F9 with an amount equal to the refund runs the commit, then accepts the dialog.
 * The panel showing the amount appears only when the commit reports success. A different amount
 * prompts and keeps the dialog open, and Escape rejects it without committing.
 */
#include "terminal/returns/tbackpay.h"
#include "terminal/returns/tests/return_fixture.h"
#include "terminal/session/testing/test_application.h"
#include "terminal/widgets/calc_edit.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>

#include <memory>

namespace {

using namespace std::chrono_literals;

class TbackpayTest : public ::testing::Test {
protected:
    void SetUp() override { ensureTestApplication<QApplication>(); }

    void open(const char16_t *refund = u"25")
    {
        // The commit callback counts calls, records whether Panel1 was visible while it ran, and
        // returns commitAnswer.
        window = std::make_unique<Tbackpay>(
            prompter, money(refund),
            [this] {
                ++commits;
                // What the panel shows is settled while the commit still runs.
                panelDuringCommit = window->Panel1->isVisible();
                return commitAnswer;
            },
            0ms);
        window->show();
    }

    void pay(const QString &amount, Qt::Key key = Qt::Key_Return)
    {
        window->RxCalcEdit1->setText(amount);
        QTest::keyClick(window->RxCalcEdit1, key);
    }

    ScriptedPrompter prompter;
    std::unique_ptr<Tbackpay> window;
    int commits = 0;
    bool commitAnswer = true;
    // Starts true, so a false reading can only come from the callback seeing a hidden panel.
    bool panelDuringCommit = true;
};

TEST_F(TbackpayTest, TheFormAsDesigned)
{
    open(u"27.5");
    EXPECT_EQ(window->objectName(), "backpay");
    EXPECT_EQ(window->windowTitle(), "退货付款");
    EXPECT_EQ(window->Label1->text(), "应付：");
    EXPECT_EQ(window->Label2->text(), "27.5");
    EXPECT_EQ(window->Label13->text(), "实付金额：");
    EXPECT_EQ(window->RxCalcEdit1->objectName(), "RxCalcEdit1");
    EXPECT_EQ(window->RxCalcEdit1->text(), "0");
    EXPECT_EQ(window->RxCalcEdit1->maxLength(), 15);
    EXPECT_EQ(window->focusWidget(), window->RxCalcEdit1);
    EXPECT_FALSE(window->Panel1->isVisible());
    EXPECT_EQ(window->Label12->text(), "付款");
    EXPECT_EQ(window->Label15->text(), "正在打印，请稍候……");
}

TEST_F(TbackpayTest, OnlyTheExactAmountConfirms)
{
    open();
    pay(QStringLiteral("24.99"));
    // 24.99 against a refund of 25 is refused with a prompt and no commit.
    EXPECT_EQ(prompter.texts(), QStringList{"实际支付金额和应付金额不等"});
    EXPECT_EQ(commits, 0);
    EXPECT_TRUE(window->isVisible());

    pay(QStringLiteral("25.0"));
    EXPECT_EQ(commits, 1);
    EXPECT_FALSE(panelDuringCommit);
    // isVisibleTo, because the accepted dialog is hidden and isVisible would then be false for its
    // children too.
    EXPECT_TRUE(window->Panel1->isVisibleTo(window.get()));
    // The panel shows the refund followed by 元.
    EXPECT_EQ(window->Label14->text(), "25元");
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(TbackpayTest, F9ConfirmsAndAReturnNotRecordedShowsNoAmountToPayOut)
{
    open();
    commitAnswer = false;
    pay(QStringLiteral("25"), Qt::Key_F9);
    EXPECT_EQ(commits, 1);
    // With the commit reporting failure the dialog still accepts, but shows no amount and no
    // prompt.
    EXPECT_FALSE(window->Panel1->isVisibleTo(window.get()));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TbackpayTest, EscLeavesWithoutWriting)
{
    open();
    pay(QStringLiteral("25"), Qt::Key_Escape);
    EXPECT_EQ(commits, 0);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);
}

}  // namespace
