/*
 * Tests hold and take-back end to end against the fixture's store and a recording prompter. The
 * cases cover a round trip that keeps every column and moves the counter on, and warnings that
 * change nothing. They also cover a declined hold, store refusals forced by SQL triggers that must
 * roll back, another terminal's held rows staying out of the list, and keyboard movement in the
 * held-sales window. Window steps go through whileWindowOpen, which must be armed before the
 * command that opens the modal window.
 */
#include "terminal/sale/held/tests/held_test_fixture.h"

#include "terminal/sale/held/held_commands.h"
#include "terminal/sale/held/treusesales.h"
#include "terminal/widgets/data_grid.h"

#include <QLineEdit>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;

// Widgets are found by object name, so these helpers depend on the names the window's constructor
// sets.
QLineEdit &edit1(Treusesales &w) { return *w.findChild<QLineEdit *>(u"Edit1"_s); }
DataGrid &grid(Treusesales &w, const QString &name) { return *w.findChild<DataGrid *>(name); }

// The grid's rows by one field, top to bottom.
QStringList column(DataGrid &g, const QString &field)
{
    QStringList values;
    // Reads through the grid's model, with columnOf mapping the field name to its column, so the
    // values are what the grid shows.
    for (int row = 0; row < g.model()->rowCount(); ++row)
        values << g.model()->index(row, g.columnOf(field)).data().toString();
    return values;
}

class HeldSalesTest : public HeldTest {
public:
    void hold() { HoldCommand(*sale, *dm, prompter); }
    void takeBack() { TakeBackCommand(*sale, *dm, prompter, context); }

protected:
    // Installs a trigger that aborts with a fixed message. The when part picks the event, for
    // example "before delete on m_sales_t" to fail a hold's second step after its copy has run.
    void refuse(const QString &when)
    {
        sql(u"create trigger refuse %1 begin select raise(abort, 'refused here'); end"_s.arg(when));
    }
};

TEST_F(HeldSalesTest, HoldAndTakeBackKeepEveryValueAndTheCounterMovesOn)
{
    scanThreeLines();
    // Toggling the entry mode before holding checks that multiItem survives both the hold and the
    // take-back.
    sale->toggleEntryMode();
    const QStringList working = rowsOf(u"m_sales_t"_s);
    ASSERT_EQ(window.saleNumber, "0000000042");

    hold();
    // A successful hold shows only the confirmation; a warning or a fault would add a second
    // prompt.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, u"是否挂起本次交易？"_s);
    EXPECT_EQ(prompter.shown[0].caption, u"提示"_s);
    EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Question);
    // Row-by-row equality shows the held table got every column value of the working lines
    // unchanged.
    EXPECT_EQ(rowsOf(u"m_sales_g"_s), working);
    EXPECT_EQ(rowCount(u"m_sales_t"_s), 0);
    // The new sale takes the next number: 0000000042 becomes 0000000043.
    EXPECT_EQ(window.saleNumber, "0000000043");
    EXPECT_EQ(sale->state().saleNumber, "0000000043");
    EXPECT_EQ(window.lineCount(), 0);
    EXPECT_FALSE(sale->hasLines());
    EXPECT_TRUE(sale->state().multiItem);

    // Armed before takeBack because the window runs modally inside it. Enter on the first sale,
    // already under the cursor, takes it back and closes the window.
    whileWindowOpen([](Treusesales &w) {
        EXPECT_EQ(edit1(w).text(), "42");
        EXPECT_EQ(column(grid(w, u"DBGridEh2"_s), u"spname"_s),
                  QStringList({u"商品A1"_s, u"商品B2"_s, u"商品C3"_s}));
        QTest::keyClick(&edit1(w), Qt::Key_Return);
        EXPECT_FALSE(w.isVisible());
    });
    takeBack();
    // Still one prompt, so the take-back added none.
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(window.saleNumber, "42");
    EXPECT_EQ(sale->state().saleNumber, "42");
    EXPECT_EQ(window.lineCount(), 3);
    // The total 16.75 is the three prices 3.5 + 1.25 + 12.
    EXPECT_EQ(window.total, "16.75");
    EXPECT_EQ(rowsOf(u"m_sales_t"_s), working);
    EXPECT_EQ(rowCount(u"m_sales_g"_s), 0);
    EXPECT_TRUE(sale->state().multiItem);
    EXPECT_FALSE(dm->UniTransaction1().Active());

    // The next sale is 0000000044, so resuming sale 42 did not reset the counter that had reached
    // 0000000043.
    ASSERT_EQ(sale->startNewSale(), std::nullopt);
    EXPECT_EQ(window.saleNumber, "0000000044");
}

TEST_F(HeldSalesTest, RefusalsWarnAndChangeNothing)
{
    struct Case {
        const char *name;
        bool withLines;
        bool holdElsewhere;
        void (HeldSalesTest::*command)();
        QString text;
    };
    // Each case stops at a guard before any store change. The take-back-over-lines case also holds
    // a line elsewhere, so its warning comes from the lines and not from an empty held table.
    const Case cases[] = {
        {"hold of an empty sale", false, false, &HeldSalesTest::hold, u"没有输入商品，不能挂单！"_s},
        {"take-back over lines", true, true, &HeldSalesTest::takeBack, u"请先完成当前交易！"_s},
        {"nothing held anywhere", false, false, &HeldSalesTest::takeBack,
         u"目前没有挂起的单据！"_s},
    };
    qint64 lineId = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied and the grid reloaded on every pass, so an earlier case leaves
        // no lines behind.
        sql(u"delete from m_sales_t"_s);
        sql(u"delete from m_sales_g"_s);
        sale->reloadLines();
        if (c.withLines)
            scanThreeLines();
        if (c.holdElsewhere)
            holdLine(lineId++, 7, u"别处"_s, u"P02"_s);
        const QStringList working = rowsOf(u"m_sales_t"_s);
        const QStringList held = rowsOf(u"m_sales_g"_s);
        // Clearing the log makes the single-prompt check count only this case's prompt.
        prompter.shown.clear();

        (this->*c.command)();
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, c.text);
        EXPECT_EQ(prompter.shown[0].caption, u"提示"_s);
        EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Warning);
        // The number stays 0000000042 in every case, so no refusal started a new sale.
        EXPECT_EQ(window.saleNumber, "0000000042");
        EXPECT_EQ(rowsOf(u"m_sales_t"_s), working);
        EXPECT_EQ(rowsOf(u"m_sales_g"_s), held);
    }
}

TEST_F(HeldSalesTest, HoldDeclinedKeepsTheSale)
{
    scanThreeLines();
    // A No answer fails the Yes check, and HoldCommand returns before anything moves.
    prompter.answer(PromptAnswer::No);
    hold();
    EXPECT_EQ(rowCount(u"m_sales_t"_s), 3);
    EXPECT_EQ(rowCount(u"m_sales_g"_s), 0);
    EXPECT_EQ(window.saleNumber, "0000000042");
}

TEST_F(HeldSalesTest, HoldRefusedByTheStoreRollsBackAndKeepsTheSale)
{
    scanThreeLines();
    const QStringList working = rowsOf(u"m_sales_t"_s);
    // The copy has run when the removal is refused.
    refuse(u"before delete on m_sales_t"_s);

    hold();
    // Two prompts appear: the confirmation, then the fault message after HoldSale returned false.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[1].text, u"软件出现故障，请联系服务人员"_s);
    EXPECT_FALSE(dm->UniTransaction1().Active());
    EXPECT_EQ(rowsOf(u"m_sales_t"_s), working);
    EXPECT_EQ(rowCount(u"m_sales_g"_s), 0);
    EXPECT_EQ(window.saleNumber, "0000000042");
    EXPECT_TRUE(sale->hasLines());
    // The numbering recorded in the link file still says 42, so the failed hold did not move it
    // on.
    EXPECT_TRUE(linkIni().contains("printid=42"));
}

TEST_F(HeldSalesTest, TakeBackRefusedIsRolledBackAtOnceAndTheWindowStays)
{
    // Two lines of sale 42 are held for this terminal. The trigger fails the removal from
    // m_sales_g after the copy into m_sales_t has run.
    holdLine(1, 42, u"甲"_s, u"P01"_s);
    holdLine(2, 42, u"乙"_s, u"P01"_s);
    refuse(u"before delete on m_sales_g"_s);

    whileWindowOpen([this](Treusesales &w) {
        QTest::keyClick(&edit1(w), Qt::Key_Return);
        // The window stays open, no transaction is active and m_sales_t is empty, so the copy was
        // undone before the error was shown.
        EXPECT_TRUE(w.isVisible());
        EXPECT_FALSE(dm->UniTransaction1().Active());
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Error);
        EXPECT_TRUE(prompter.shown[0].text.contains(u"refused here"_s));
        EXPECT_EQ(rowCount(u"m_sales_t"_s), 0);
        QTest::keyClick(&edit1(w), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    // Escape closed the window with an empty number, so takeBack resumes nothing and both tables
    // keep their rows.
    takeBack();
    EXPECT_EQ(rowCount(u"m_sales_g"_s), 2);
    EXPECT_EQ(rowCount(u"m_sales_t"_s), 0);
    EXPECT_EQ(window.saleNumber, "0000000042");
}

TEST_F(HeldSalesTest, OnlyAnotherTerminalHoldsSoTheListIsEmptyAndEnterDoesNothing)
{
    // One line comes from another POS on this machine and one from another machine with this POS.
    // The list filters on both, so neither line shows.
    holdLine(1, 30, u"别处"_s, u"P02"_s);
    holdLine(2, 31, u"别店"_s, u"P01"_s, u"M02"_s);

    whileWindowOpen([](Treusesales &w) {
        EXPECT_EQ(grid(w, u"DBGridEh1"_s).model()->rowCount(), 0);
        EXPECT_EQ(grid(w, u"DBGridEh2"_s).model()->rowCount(), 0);
        EXPECT_EQ(edit1(w).text(), QString());
        QTest::keyClick(&edit1(w), Qt::Key_Return);
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(&edit1(w), Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    takeBack();
    // Something is held, so the count guard passes silently, and the empty list returns an empty
    // number.
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(rowCount(u"m_sales_g"_s), 2);
    EXPECT_EQ(window.saleNumber, "0000000042");
}

TEST_F(HeldSalesTest, WindowFollowsTheCursorOfTheList)
{
    holdLine(1, 42, u"甲"_s, u"P01"_s);
    holdLine(2, 42, u"乙"_s, u"P01"_s);
    holdLine(3, 50, u"丙"_s, u"P01"_s);
    holdLine(4, 45, u"别处"_s, u"P02"_s);

    // The window is built directly instead of through OpenHeldSales, so FormShow is called by hand
    // after show.
    Treusesales w(*dm, prompter, u"M01"_s, u"P01"_s);
    EXPECT_EQ(w.objectName(), u"reusesales"_s);
    EXPECT_EQ(w.windowTitle(), u"恢复挂单"_s);
    EXPECT_EQ(w.size(), QSize(419, 382));
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.font().pixelSize(), 15);

    w.show();
    w.FormShow();
    DataGrid &list = grid(w, u"DBGridEh1"_s);
    DataGrid &lines = grid(w, u"DBGridEh2"_s);
    // Sale 42's two lines appear once as one number, and sale 45 of P02 is left out.
    EXPECT_EQ(column(list, u"saleid"_s), QStringList({"42", "50"}));
    EXPECT_EQ(list.model()->headerData(list.columnOf(u"saleid"_s), Qt::Horizontal).toString(),
              u"销售单号"_s);

    // Each step names a key pressed in the edit and the number and line names expected after it.
    // Key_unknown presses nothing and checks the state FormShow left. A second Down on the last
    // row stays put, and PageDown is forwarded to the list.
    const struct {
        Qt::Key key;
        QString number;
        QStringList names;
    } steps[] = {
        {Qt::Key_unknown, u"42"_s, {u"甲"_s, u"乙"_s}},
        {Qt::Key_Down, u"50"_s, {u"丙"_s}},
        {Qt::Key_Down, u"50"_s, {u"丙"_s}},
        {Qt::Key_Up, u"42"_s, {u"甲"_s, u"乙"_s}},
        {Qt::Key_PageDown, u"50"_s, {u"丙"_s}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.number.toStdString());
        if (step.key != Qt::Key_unknown)
            QTest::keyClick(&edit1(w), step.key);
        EXPECT_EQ(edit1(w).text(), step.number);
        EXPECT_EQ(column(lines, u"spname"_s), step.names);
    }
    EXPECT_EQ(lines.model()->headerData(lines.columnOf(u"dj"_s), Qt::Horizontal).toString(),
              u"单价"_s);
}

}  // namespace
