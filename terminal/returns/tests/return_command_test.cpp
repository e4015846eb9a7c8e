/*
 * Drives ReturnCommand through its two modal windows. whenShown queues an act on the event loop
 * that finds the active modal window once it is up and rejects the window if the act leaves it
 * open. ReturnCommandTest adds a quiet sale entry, recording print devices and a recording sale
 * window to the ReturnStoreTest store. returnTwoBreads scripts a whole return and runs the
 * command. The tests check the command's refusals, a recorded return with its receipt, a receipt
 * that fails to print, and returns that the commit does not record.
 */
#include "terminal/printing/testing/recording_print_devices.h"
#include "terminal/returns/return_command.h"
#include "terminal/returns/tbackpay.h"
#include "terminal/returns/tbacksale.h"
#include "terminal/returns/tests/return_fixture.h"
#include "terminal/sale/testing/quiet_sale_entry.h"
#include "terminal/sale/testing/recording_sale_window.h"
#include "terminal/widgets/calc_edit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;

// Runs the act on the modal window of the class once it shows; a window the act leaves open is
// closed.
template <class Window>
void whenShown(const std::function<void(Window &)> &act)
{
    // A zero timeout fires only once the modal window's own event loop runs.
    QTimer::singleShot(0, [act] {
        auto *window = qobject_cast<Window *>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not the test.
        ASSERT_NE(window, nullptr);
        act(*window);
        if (window->isVisible())
            window->reject();
    });
}

class ReturnCommandTest : public ReturnStoreTest {
protected:
    void SetUp() override
    {
        ReturnStoreTest::SetUp();
        quiet = std::make_unique<QuietSaleEntry>(*dm, dir.path(), localClock, saleWindow);
    }

    void returnCommand()
    {
        // A change display of 0ms keeps the refund window from sleeping after the commit.
        ReturnCommand(quiet->sale,
                      ReturnServices{*dm, context, prompter, devices, localClock, {}, 0ms},
                      nullptr);
    }

    // In the return window: loads sale 42 and returns two 全麦面包 at 12.5; then, in the refund
    // window, pays out 25 and confirms. before runs just ahead of the confirm.
    void returnTwoBreads(const std::function<void()> &before = {})
    {
        whenShown<TBACKSALE>([this, before](TBACKSALE &backsale) {
            backsale.Edit1->setText(kReceipt);
            QTest::keyClick(backsale.Edit1, Qt::Key_Return);
            // Down moves to the second row before its quantity is typed.
            QTest::keyClick(backsale.Edit2, Qt::Key_Down);
            backsale.Edit2->setText(QStringLiteral("2"));
            // Enter writes 2 into that row and moves the focus to the price entry, which holds the
            // row's price.
            QTest::keyClick(backsale.Edit2, Qt::Key_Return);
            // Queued before F9, so it fires inside the refund window's modal loop that settling
            // opens.
            whenShown<Tbackpay>([before](Tbackpay &backpay) {
                if (before)
                    before();
                // 2 at 12.5 comes to 25, the exact refund due.
                backpay.RxCalcEdit1->setText(QStringLiteral("25"));
                QTest::keyClick(backpay.RxCalcEdit1, Qt::Key_Return);
                EXPECT_FALSE(backpay.isVisible());
            });
            QTest::keyClick(backsale.RxCalcEdit1, Qt::Key_F9);
            EXPECT_FALSE(backsale.isVisible());
        });
        returnCommand();
    }

    RecordingPrintDevices devices;
    RecordingSaleWindow saleWindow;
    std::unique_ptr<QuietSaleEntry> quiet;
};

TEST_F(ReturnCommandTest, TheCommandIsRefusedWithAnOpenSaleOrWithoutTheReturnRight)
{
    const struct {
        const char *operatorId;
        bool openSale;
        const char *refusal;  // none: the return window opens
    } cases[] = {
        {"7", true, "请先完成当前业务"}, {"8", false, "没有权限"}, {"9", false, "没有权限"},
        {"1", false, nullptr},           {"7", false, nullptr},
    };
    // Resuming 77 opens a sale with this item, while 78 leaves no sale open.
    sql(QStringLiteral("insert into m_sales_t (id, spcode, sl, je, saleid) values (1, 'A1', 1, 2, 77)"));
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.operatorId) + (c.openSale ? " with a sale" : ""));
        context.operatorId = QLatin1String(c.operatorId);
        quiet->sale.resumeSale(c.openSale ? QStringLiteral("77") : QStringLiteral("78"));
        prompter.shown.clear();
        bool opened = false;
        // Closes whatever modal window opened and notes whether it was the return window.
        QTimer::singleShot(0, [&opened] {
            if (QWidget *window = QApplication::activeModalWidget()) {
                opened = window->objectName() == QLatin1String("BACKSALE");
                window->close();
            }
        });

        returnCommand();
        // Flushes the timer when no window opened, so it cannot fire during the next case.
        QCoreApplication::processEvents();

        EXPECT_EQ(opened, c.refusal == nullptr);
        if (c.refusal) {
            EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_EQ(prompter.shown[0].caption, kApplicationTitle);
        } else {
            EXPECT_TRUE(prompter.shown.empty());
        }
    }
}

TEST_F(ReturnCommandTest, AConfirmedReturnIsRecordedAndItsReceiptPrinted)
{
    returnTwoBreads();

    EXPECT_TRUE(prompter.shown.empty()) << prompter.texts().join(' ').toStdString();
    // The return row goes in under sale 100 with the quantity returned.
    EXPECT_EQ(scalar(QStringLiteral("select sl from m_sales_d where saleid = 100")).toInt(), 2);
    // The sold row had 2 returnable, and returning 2 leaves none.
    EXPECT_EQ(scalar(QStringLiteral("select backnum from m_sales_d where id = 1002")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select inorout from m_syfk_m where saleid = 100")).toInt(), 2);
    ASSERT_EQ(devices.texts.size(), 1u);
    EXPECT_EQ(devices.texts[0].path, "LPT1");
    EXPECT_TRUE(devices.texts[0].bytes.contains("0000000100"));
    EXPECT_TRUE(devices.texts[0].closed);
}

TEST_F(ReturnCommandTest, AReceiptThatFailsToPrintIsToldAndTheReturnStands)
{
    // The receipt output cannot be written, but the return is still expected to be recorded.
    devices.unwritableOutputs << QStringLiteral("LPT1");
    returnTwoBreads();

    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("打印失败："))) << prompter.shown[0].text.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from m_sales_d where saleid = 100")).toInt(), 1);
}

TEST_F(ReturnCommandTest, AReturnNotRecordedIsToldAndBothWindowsClose)
{
    const struct {
        const char *name;
        // Done by the store, or by another till, while the refund window is up.
        const char *meanwhile;
        const char *message;  // how it begins
        PromptIcon icon;
    } cases[] = {
        {"refused by the procedure",
         "create trigger refuse after insert on m_syfk_m"
         " begin update m_syfk_m set inorout = 9 where id = new.id; end",
         "出现错误!", PromptIcon::None},
        {"returned at another till first", "update m_sales_d set backnum = 1 where id = 1002",
         "“全麦面包”的可退数量已不足（可能已在别处退货），本次退货没有记录！", PromptIcon::Error},
        {"refused by the store",
         "create trigger refuse before update on m_poslist"
         " begin select raise(abort, 'terminal refused'); end",
         "本次退货没有记录：terminal refused", PromptIcon::Error},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts without the previous case's trigger and with 2 again returnable on the
        // sold row.
        sql(QStringLiteral("drop trigger if exists refuse"));
        sql(QStringLiteral("update m_sales_d set backnum = 2 where id = 1002"));
        // The sale window's state is reset so each case checks what this return did to it.
        saleWindow.confirmed = true;
        saleWindow.focus = RecordingSaleWindow::Focus::None;
        prompter.shown.clear();
        QStringList before;

        returnTwoBreads([&] {
            sql(QString::fromUtf8(c.meanwhile));
            // The snapshot comes after the change made meanwhile, so any difference later is the
            // commit's doing.
            before = storeContents();
        });

        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_TRUE(prompter.shown[0].text.startsWith(QString::fromUtf8(c.message)))
            << prompter.shown[0].text.toStdString();
        EXPECT_EQ(prompter.shown[0].icon, c.icon);
        // The store is left as it was before the commit, with no transaction open and nothing sent
        // to a printer.
        EXPECT_EQ(storeContents(), before);
        EXPECT_FALSE(dm->UniTransaction1().Active());
        EXPECT_FALSE(saleWindow.confirmed);
        EXPECT_EQ(saleWindow.focus, RecordingSaleWindow::Focus::ItemCode);
        EXPECT_EQ(devices.opened(), 0);
    }
}

}  // namespace
