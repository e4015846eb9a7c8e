/*
 * Tests the summary window on the fixture: TForm42 shows a shift's item totals in two grids, sales
 * in DBGrid1 and returns in DBGrid2, and sums each into a quantity and a money label. view() sets
 * the date and shift and presses Button1 to reload, as the cashier would. FormShow sets today and
 * the first shift and loads once.
 */
#include "terminal/reports/tests/report_fixture.h"
#include "terminal/reports/tform42.h"
#include "terminal/widgets/data_grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace {

class TForm42Test : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        form = std::make_unique<TForm42>(services());
    }

    void TearDown() override
    {
        form.reset();
        ReportTest::TearDown();
    }

    void view(QDate day, int shift)
    {
        form->DateTimePicker1->setDate(day);
        form->ComboBox1->setCurrentIndex(shift);
        form->Button1->click();
    }

    // Sales quantity and money, then the returns'.
    QStringList totals() const
    {
        return {form->Label8->text(), form->Label9->text(), form->Label5->text(),
                form->Label6->text()};
    }

    std::unique_ptr<TForm42> form;
};

TEST_F(TForm42Test, TotalsShowZeroBeforeTheFirstLoad)
{
    // Before FormShow nothing has been read, yet the labels already read zero.
    EXPECT_EQ(totals(), (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(form->windowTitle(), "零售明细");
    EXPECT_EQ(form->size(), QSize(658, 448));
}

TEST_F(TForm42Test, OpensOnTodaysFirstShift)
{
    form->FormShow();
    EXPECT_EQ(form->DateTimePicker1->date(), kToday);
    EXPECT_EQ(form->ComboBox1->currentText(), "01");
    EXPECT_EQ(shownRows(*form->DBGrid1->model()), QStringList{"C03|面包|个|1|3.00|3.00"});
    EXPECT_TRUE(shownRows(*form->DBGrid2->model()).isEmpty());
    // Today's document 8 has one sale and no return: 1 item worth 3.
    EXPECT_EQ(totals(), (QStringList{"1", "3", "0", "0"}));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TForm42Test, ViewShowsTheShiftsSalesAndReturnsWithTheirTotals)
{
    form->FormShow();
    view(kYesterday, 0);
    // Prices and money as "#.00": a zero shows as ".00".
    EXPECT_EQ(shownRows(*form->DBGrid1->model()),
              (QStringList{"A01|可乐|听|10|1.25|12.50", "B02|赠品|个|90|.00|.00"}));
    EXPECT_EQ(shownRows(*form->DBGrid2->model()), QStringList{"A01|可乐|听|2|1.25|2.50"});
    // Sales quantity is 10 + 90 = 100 and money 12.5 + 0; the labels show plain numbers, not the
    // grids' two decimals.
    EXPECT_EQ(totals(), (QStringList{"100", "12.5", "2", "2.5"}));

    // No day record for the shift: both grids empty, the totals zero.
    view(kYesterday, 1);
    EXPECT_TRUE(shownRows(*form->DBGrid1->model()).isEmpty());
    EXPECT_TRUE(shownRows(*form->DBGrid2->model()).isEmpty());
    EXPECT_EQ(totals(), (QStringList{"0", "0", "0", "0"}));
}

TEST_F(TForm42Test, TheGridsColumnsAreTitledAlignedAndSized)
{
    form->FormShow();
    const QStringList titles = {"商品编号", "商品名称", "单位", "数量", "价格", "金额"};
    const Qt::Alignment titleAlignment[] = {Qt::AlignHCenter, Qt::AlignHCenter, Qt::AlignHCenter,
                                            Qt::AlignRight,   Qt::AlignRight,   Qt::AlignRight};
    const struct {
        DataGrid *grid;
        std::array<int, 6> widths;
    } grids[] = {{form->DBGrid1, {94, 144, 38, 77, 64, 123}},
                 {form->DBGrid2, {94, 144, 39, 77, 64, 124}}};
    for (const auto &g : grids) {
        const QAbstractItemModel &shown = *g.grid->model();
        ASSERT_EQ(shown.columnCount(), titles.size());
        for (int column = 0; column < titles.size(); ++column) {
            EXPECT_EQ(shown.headerData(column, Qt::Horizontal).toString(), titles[column]);
            // Tested with & since the role may carry vertical alignment bits as well.
            EXPECT_TRUE(shown.headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).toInt()
                        & titleAlignment[column])
                << column;
            EXPECT_EQ(g.grid->columnWidth(column), g.widths[column]) << column;
        }
    }
}

TEST_F(TForm42Test, ARefusedReadIsToldOnceAndTheWindowStaysOpen)
{
    form->show();
    form->FormShow();
    // Renaming the returns table makes only the second read fail.
    sql("alter table buy_goods2 rename to buy_goods2_gone");
    view(kYesterday, 0);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Error);
    EXPECT_TRUE(form->isVisible());
    // Sales are still loaded: their read comes before the returns' and is not undone by its
    // failure.
    EXPECT_EQ(totals(), (QStringList{"100", "12.5", "0", "0"}));

    sql("alter table buy_goods2_gone rename to buy_goods2");
    view(kYesterday, 0);
    EXPECT_EQ(totals(), (QStringList{"100", "12.5", "2", "2.5"}));
    // The successful reload adds no prompt.
    EXPECT_EQ(prompter.shown.size(), 1u);
}

}  // namespace
