/*
 * Tests the detail window TForm4 on the fixture. FormShow fills the shift list from the store's
 * plan, sets today and the first shift, and loads that shift's lines into DBGrid1; view() then
 * picks another day and shift and reloads through Button1. The checks cover the rows as shown, the
 * grid's titles, widths and alignment, a store with no shifts, and a failing read.
 */
#include "terminal/reports/tests/report_fixture.h"
#include "terminal/reports/tform4.h"
#include "terminal/widgets/data_grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>

namespace {

class TForm4Test : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        form = std::make_unique<TForm4>(services());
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

    QStringList rows() const { return shownRows(*form->DBGrid1->model()); }

    std::unique_ptr<TForm4> form;
};

TEST_F(TForm4Test, OpensOnTodayAndTheFirstShiftOfTheStore)
{
    form->FormShow();
    EXPECT_EQ(form->windowTitle(), "零售明细");
    EXPECT_EQ(form->size(), QSize(774, 448));
    EXPECT_EQ(form->DateTimePicker1->date(), kToday);
    // The picker shows its date in year-month-day form.
    EXPECT_EQ(form->DateTimePicker1->text(), "2026-03-04");
    ASSERT_EQ(form->ComboBox1->count(), 2);
    EXPECT_EQ(form->ComboBox1->itemText(1), "02");
    EXPECT_EQ(form->ComboBox1->currentText(), "01");
    // Sale 44 of today, kind 否 in the store, shows as 销售 with a zero discount and money to two
    // decimals.
    EXPECT_EQ(rows(), QStringList{"王芳|0000000044|09:00:00  |销售|面包|个|3.00|1|3.00|0.00|3.00"});
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TForm4Test, ViewShowsTheDayAndShiftChosen)
{
    form->FormShow();
    view(kYesterday, 0);
    // The return line shows its quantity and both amounts negated.
    EXPECT_EQ(rows(), (QStringList{"王芳|0000000042|10:15:30  |销售|可乐|听|1.25|10|12.50|0.00|12.50",
                                   "王芳|0000000043|11:00:00  |退货|可乐|听|1.25|-2|-2.50|0.00|-2.50"}));
    view(kYesterday, 1);
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(TForm4Test, TheGridsColumnsAreTitledAndSized)
{
    form->FormShow();
    const QStringList titles = {"操作员", "编号", "时间", "类型", "商品", "单位",
                                "单价",   "数量", "金额", "折扣", "小计"};
    const int widths[] = {70, 76, 67, 39, 88, 31, 81, 35, 82, 46, 99};
    const QAbstractItemModel &shown = *form->DBGrid1->model();
    ASSERT_EQ(shown.columnCount(), titles.size());
    for (int column = 0; column < titles.size(); ++column) {
        EXPECT_EQ(shown.headerData(column, Qt::Horizontal).toString(), titles[column]);
        EXPECT_EQ(form->DBGrid1->columnWidth(column), widths[column]) << column;
    }
    // Amounts and quantities at the right of their cells.
    const int sl = form->DBGrid1->columnOf("sl");
    const int gname = form->DBGrid1->columnOf("gname");
    EXPECT_TRUE(shown.index(0, sl).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
    EXPECT_FALSE(shown.index(0, gname).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight);
}

TEST_F(TForm4Test, AStoreWithoutShiftsGivesAnEmptyListAndAnEmptyShift)
{
    // Changed after construction but before FormShow, which reads the store from the context.
    context.macid = "M09";
    form->FormShow();
    EXPECT_EQ(form->ComboBox1->count(), 0);
    EXPECT_EQ(form->ComboBox1->currentText(), "");
    // An empty shift finds no day record, so the grid stays empty and no error is shown.
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TForm4Test, ARefusedReadIsToldOnceAndTheWindowStaysOpen)
{
    // Renaming the detail table before FormShow makes the line read fail while the shift list,
    // read elsewhere, still fills.
    sql("alter table m_sales_d rename to m_sales_d_gone");
    form->show();
    form->FormShow();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Error);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->ComboBox1->count(), 2);
    EXPECT_TRUE(rows().isEmpty());

    sql("alter table m_sales_d_gone rename to m_sales_d");
    // Button1 reloads the same day and shift, now succeeding without a new prompt.
    form->Button1->click();
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(prompter.shown.size(), 1u);
}

}  // namespace
