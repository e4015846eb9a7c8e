/*
 * Drives the TBACKSALE return window over the fixture store, with a scripted prompter, a settle
 * callback that records each pending return it gets, and a help callback that records its parent.
 * A receipt number in Edit1 loads sale rows into paygrid and moves input to the quantity entry
 * Edit2 and the price entry RxCalcEdit1. Up, Down and clicks choose a row, and Enter in either
 * entry writes the chosen row through the return rules and updates the totals. F9, Space or N15
 * settle; Escape, F4 and N14 ask before leaving once a receipt is loaded.
 */
#include "terminal/returns/tbacksale.h"
#include "terminal/returns/tests/return_fixture.h"
#include "terminal/widgets/calc_edit.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

class TBACKSALETest : public ReturnStoreTest {
protected:
    void SetUp() override
    {
        // The base SetUp seeds the store and makes the application before the window is built on
        // them.
        ReturnStoreTest::SetUp();
        openWindow();
    }

    // A fresh window on the store, shown.
    void openWindow()
    {
        // Replacing window destroys any earlier one; the settle callback copies each pending
        // return it gets and answers settleAnswer.
        window = std::make_unique<TBACKSALE>(
            *dm, prompter,
            [this](TBACKSALE &, const PendingReturn &pending) {
                settled.push_back(pending);
                return settleAnswer;
            },
            [this](QWidget *parent) { helpShownOver.push_back(parent); });
        window->show();
    }

    // Types the receipt number and presses Enter.
    void load(const QString &receipt = kReceipt)
    {
        window->Edit1->setText(receipt);
        QTest::keyClick(window->Edit1, Qt::Key_Return);
    }

    void enterQuantity(const QString &quantity)
    {
        window->Edit2->setText(quantity);
        QTest::keyClick(window->Edit2, Qt::Key_Return);
    }

    QString cell(int row, int column) const { return window->paygrid->item(row, column)->text(); }
    QStringList returnColumns(int row) const
    {
        // Columns 7 to 9: return quantity, return price and refund, going by the header titles.
        return {cell(row, 7), cell(row, 8), cell(row, 9)};
    }
    // Label7 holds the quantity total and Label9 the refund total.
    QStringList totals() const { return {window->Label7->text(), window->Label9->text()}; }

    std::unique_ptr<TBACKSALE> window;
    std::vector<PendingReturn> settled;
    bool settleAnswer = true;
    std::vector<QWidget *> helpShownOver;
};

TEST_F(TBACKSALETest, TheFormAsDesigned)
{
    EXPECT_EQ(window->objectName(), "BACKSALE");
    EXPECT_EQ(window->windowTitle(), "退货[F4 退出 F9 结算]");

    QTableWidget &grid = *window->paygrid;
    EXPECT_EQ(grid.objectName(), "paygrid");
    EXPECT_EQ(grid.font().family(), "宋体");
    EXPECT_EQ(grid.font().pixelSize(), 15);
    EXPECT_EQ(grid.focusPolicy(), Qt::NoFocus);
    // One row before any receipt is loaded.
    EXPECT_EQ(grid.rowCount(), 1);
    const QStringList titles = {"", "编码", "名称", "单位", "销量", "单价", "可退量", "退量", "退价", "退款"};
    const int widths[] = {24, 76, 118, 50, 40, 49, 64, 53, 42, 58};
    ASSERT_EQ(grid.columnCount(), 10);
    for (int column = 0; column < 10; ++column) {
        EXPECT_EQ(grid.horizontalHeaderItem(column)->text(), titles[column]);
        EXPECT_EQ(grid.columnWidth(column), widths[column]);
    }

    const struct {
        const QLabel *label;
        const char *name;
        const char *text;
    } labels[] = {
        {window->Label8, "Label8", "小票号码"},   {window->Label3, "Label3", "小票号码"},
        {window->Label1, "Label1", "明细编号："}, {window->Label4, "Label4", "-"},
        {window->Label2, "Label2", "退货数量："}, {window->Label10, "Label10", "退货单价："},
        {window->Label5, "Label5", "退货数量："}, {window->Label7, "Label7", "-"},
        {window->Label6, "Label6", "退货金额："}, {window->Label9, "Label9", "-"},
    };
    for (const auto &l : labels) {
        EXPECT_EQ(l.label->objectName(), QLatin1String(l.name));
        EXPECT_EQ(l.label->text(), QString::fromUtf8(l.text)) << l.name;
    }
    EXPECT_TRUE(window->Label3->isVisible());
    EXPECT_EQ(window->Edit2->maxLength(), 20);
    EXPECT_FALSE(window->Edit2->isEnabled());
    EXPECT_FALSE(window->RxCalcEdit1->isEnabled());
    EXPECT_EQ(window->focusWidget(), window->Edit1);

    const QList<QAction *> menus = window->MainMenu1->actions();
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->text(), "系统[&S]");
    EXPECT_EQ(menus[1]->text(), "操作[&O]");
    QStringList items;
    for (QMenu *menu : {menus[0]->menu(), menus[1]->menu()})
        for (const QAction *item : menu->actions())
            items << (item->isSeparator() ? "-" : item->objectName() + ' ' + item->text() + ' '
                                                      + item->shortcut().toString());
    // Each action is listed by name, text and an empty shortcut, with - for the separator.
    EXPECT_EQ(items, QStringList({"N2 退出 ", "N14 取消退货 ", "N15 结款退货 ", "-", "N5 重打单据 "}));
}

TEST_F(TBACKSALETest, EnterLoadsTheReceiptAndOffersTheFirstRowWhole)
{
    load();
    EXPECT_TRUE(prompter.shown.empty());
    ASSERT_EQ(window->paygrid->rowCount(), 3);
    EXPECT_EQ(cell(1, 2), "全麦面包");
    EXPECT_EQ(cell(2, 6), "1.5");
    EXPECT_FALSE(window->Edit1->isVisible());
    EXPECT_FALSE(window->Edit1->isEnabled());
    EXPECT_EQ(window->Label3->text(), kReceipt);
    EXPECT_TRUE(window->Edit2->isEnabled());
    EXPECT_TRUE(window->RxCalcEdit1->isEnabled());
    EXPECT_EQ(window->focusWidget(), window->Edit2);
    // Loading offers the first row's whole returnable 3 at its sold price 2.5.
    EXPECT_EQ(window->Edit2->text(), "3");
    EXPECT_EQ(window->Label4->text(), "[1]--矿泉水");
    EXPECT_EQ(window->RxCalcEdit1->text(), "2.5");
    EXPECT_EQ(totals(), QStringList({"0", "0"}));

    // Enter returns all of it.
    QTest::keyClick(window->Edit2, Qt::Key_Return);
    // 3 × 2.5 = 7.5.
    EXPECT_EQ(returnColumns(0), QStringList({"3", "2.5", "7.5"}));
    EXPECT_EQ(totals(), QStringList({"3", "7.5"}));
}

TEST_F(TBACKSALETest, AnUnknownReceiptIsToldAndTheEntryStays)
{
    load(QStringLiteral("0000000077"));
    EXPECT_EQ(prompter.texts(), QStringList{"无效的销售小票号码!"});
    // After an unknown receipt the receipt entry stays editable and the grid keeps its single row.
    EXPECT_TRUE(window->Edit1->isEnabled());
    EXPECT_FALSE(window->Edit1->isReadOnly());
    EXPECT_FALSE(window->Edit2->isEnabled());
    EXPECT_EQ(window->paygrid->rowCount(), 1);

    // An empty entry does nothing.
    window->Edit1->clear();
    QTest::keyClick(window->Edit1, Qt::Key_Return);
    // Still only the earlier prompt.
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(TBACKSALETest, RowsAreWalkedAndWrittenFromBothEntries)
{
    load();
    QTest::keyClick(window->Edit2, Qt::Key_Up);  // already on the first
    EXPECT_EQ(window->Label4->text(), "[1]--矿泉水");
    QTest::keyClick(window->Edit2, Qt::Key_Down);
    EXPECT_EQ(window->Label4->text(), "[2]--全麦面包");
    // Only loading offers a row whole; walking shows what the row has written, here 0.
    EXPECT_EQ(window->Edit2->text(), "0");
    EXPECT_EQ(window->RxCalcEdit1->text(), "12.5");

    enterQuantity(QStringLiteral("2"));
    EXPECT_EQ(returnColumns(1), QStringList({"2", "12.5", "25"}));
    EXPECT_EQ(totals(), QStringList({"2", "25"}));
    // A written quantity moves focus to the price entry, whose Enter moves it back.
    EXPECT_EQ(window->focusWidget(), window->RxCalcEdit1);

    // A new price from the price entry rewrites the row's price and refund.
    window->RxCalcEdit1->setText(QStringLiteral("10"));
    QTest::keyClick(window->RxCalcEdit1, Qt::Key_Return);
    EXPECT_EQ(window->focusWidget(), window->Edit2);
    // 2 × 10 = 20.
    EXPECT_EQ(returnColumns(1), QStringList({"2", "10", "20"}));
    EXPECT_EQ(totals(), QStringList({"2", "20"}));

    // A price of 0 from the price entry writes nothing; Left goes back to the quantity.
    window->RxCalcEdit1->setText(QStringLiteral("0"));
    QTest::keyClick(window->RxCalcEdit1, Qt::Key_Return);
    // A price of 0 sent with a quantity is refused with a prompt, but from the price entry it is
    // dropped silently; prompter.shown stays empty to the end of the test.
    EXPECT_EQ(returnColumns(1), QStringList({"2", "10", "20"}));
    window->RxCalcEdit1->setFocus();
    QTest::keyClick(window->RxCalcEdit1, Qt::Key_Left);
    EXPECT_EQ(window->focusWidget(), window->Edit2);

    // Down also walks rows from the price entry and stops at the last row.
    QTest::keyClick(window->RxCalcEdit1, Qt::Key_Down);
    QTest::keyClick(window->RxCalcEdit1, Qt::Key_Down);  // already on the last
    EXPECT_EQ(window->Label4->text(), "[3]--苹果");
    enterQuantity(QStringLiteral("1"));
    // 20 on row 2 plus 1 × 4.6 on row 3 gives 24.6 over 3 items.
    EXPECT_EQ(totals(), QStringList({"3", "24.6"}));
    QTest::keyClick(window->Edit2, Qt::Key_Up);
    // Back on row 2 the entries show its written quantity and price.
    EXPECT_EQ(window->Edit2->text(), "2");
    EXPECT_EQ(window->RxCalcEdit1->text(), "10");

    // A click on a row shows it.
    const QRect first = window->paygrid->visualRect(window->paygrid->model()->index(0, 2));
    // Clicks the name cell of the first row.
    QTest::mouseClick(window->paygrid->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(window->Label4->text(), "[1]--矿泉水");
    EXPECT_EQ(window->Edit2->text(), "0");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TBACKSALETest, ARefusedRowIsToldAndLeftAsItWas)
{
    load();
    QTest::keyClick(window->Edit2, Qt::Key_Down);
    const struct {
        const char *quantity;
        const char *price;
        const QString &message;
    } cases[] = {
        {"3", "12.5", kAboveReturnable},
        {"1.5", "12.5", kQuantityNotWhole},
        {"-1", "12.5", kQuantityNegative},
        {"1", "0", kPriceNotPositive},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quantity);
        prompter.shown.clear();
        // The price is set before Enter in the quantity entry, because that Enter writes both.
        window->RxCalcEdit1->setText(QLatin1String(c.price));
        enterQuantity(QLatin1String(c.quantity));
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
        EXPECT_EQ(prompter.shown[0].caption, kApplicationTitle);
        // Row 2 keeps 0 returned at its sold price; 3 is refused because its returnable quantity
        // is 2.
        EXPECT_EQ(returnColumns(1), QStringList({"0", "12.5", "0"}));
        EXPECT_EQ(totals(), QStringList({"0", "0"}));
        EXPECT_EQ(window->focusWidget(), window->Edit2);
    }
}

TEST_F(TBACKSALETest, SettlingHandsOverTheReturnOrSaysThereIsNone)
{
    // Before a receipt and with nothing chosen yet, there is nothing to settle.
    window->N15->trigger();
    load();
    QTest::keyClick(window->Edit2, Qt::Key_F9);
    ASSERT_EQ(prompter.shown.size(), 2u);
    for (const ScriptedPrompter::Shown &shown : prompter.shown) {
        EXPECT_EQ(shown.text, "没有退货！");
        EXPECT_EQ(shown.caption, "提示");
        EXPECT_EQ(shown.icon, PromptIcon::Warning);
    }
    EXPECT_TRUE(settled.empty());

    QTest::keyClick(window->Edit2, Qt::Key_Down);
    enterQuantity(QStringLiteral("2"));
    settleAnswer = false;
    // Space in the price entry settles, as F9 does in the quantity entry.
    QTest::keyClick(window->RxCalcEdit1, Qt::Key_Space);
    ASSERT_EQ(settled.size(), 1u);
    // The return handed over holds all three lines, with only row 1002's quantity written.
    EXPECT_EQ(settled[0].receiptNumber, kReceipt);
    EXPECT_EQ(settled[0].totals.quantity, money(u"2"));
    EXPECT_EQ(settled[0].totals.refund, money(u"25"));
    ASSERT_EQ(settled[0].lines.size(), 3u);
    EXPECT_EQ(settled[0].lines[1].quantity, money(u"2"));
    EXPECT_EQ(settled[0].lines[1].id, "1002");
    // The refund window left without confirming: the return stays as it was.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(returnColumns(1), QStringList({"2", "12.5", "25"}));

    settleAnswer = true;
    QTest::keyClick(window->Edit2, Qt::Key_F9);
    EXPECT_EQ(settled.size(), 2u);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(TBACKSALETest, LeavingAsksOnlyOnceAReceiptIsLoaded)
{
    // Before a receipt, Escape leaves without asking.
    QTest::keyClick(window->Edit1, Qt::Key_Escape);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(window->isVisible());

    for (const auto &[key, inPriceEntry] :
         {std::pair{Qt::Key_Escape, false}, std::pair{Qt::Key_Escape, true},
          std::pair{Qt::Key_F4, false}}) {
        SCOPED_TRACE(inPriceEntry);
        // Each pass opens a new window and loads the receipt, so the question is asked afresh.
        openWindow();
        load();
        prompter.answer(PromptAnswer::No);
        QWidget *entry = inPriceEntry ? static_cast<QWidget *>(window->RxCalcEdit1) : window->Edit2;
        QTest::keyClick(entry, key);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, "是否退出退货处理?");
        EXPECT_EQ(prompter.shown[0].caption, "提示");
        EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::YesNo);
        EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Question);
        EXPECT_TRUE(window->isVisible());
        prompter.answer(PromptAnswer::Yes);
        // With Yes, the same key closes the window as rejected.
        QTest::keyClick(entry, key);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Rejected);
        prompter.shown.clear();
    }
}

TEST_F(TBACKSALETest, TheMenuCancelsAsksAndLeaves)
{
    load();
    // N5 shows nothing through the prompter and leaves the window open.
    window->N5->trigger();
    EXPECT_TRUE(window->isVisible());
    prompter.answer(PromptAnswer::No);
    window->N14->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"是否退出退货处理?"});
    EXPECT_TRUE(window->isVisible());
    // N2 leaves without asking: no second prompt is shown.
    window->N2->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(prompter.shown.size(), 1u);
}

TEST_F(TBACKSALETest, F1ShowsTheHelpOverTheWindow)
{
    // F1 from the receipt entry passes the window itself as the help's parent and changes the
    // window title.
    QTest::keyClick(window->Edit1, Qt::Key_F1);
    EXPECT_EQ(window->windowTitle(), "F1 帮助");
    EXPECT_EQ(helpShownOver, std::vector<QWidget *>{window.get()});
    EXPECT_TRUE(window->isVisible());
}

}  // namespace
