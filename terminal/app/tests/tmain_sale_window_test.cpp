/*
 * Checks that the main window's SaleWindow interface writes to the labels, entries and status
 * panels named in the form design. It also checks that the member mark follows the member command.
 * The last test runs a quiet SaleEntry on an empty store with working lines for two sale ids. It
 * checks that the grid, its footers and the total show only the current sale's lines, follow a
 * reload after a delete, and empty on close.
 */
#include "terminal/widgets/calc_edit.h"
#include "terminal/widgets/data_grid.h"
#include "terminal/app/status_panels.h"
#include "terminal/schema/testing/empty_store.h"
#include "terminal/app/tests/main_window_fixture.h"
#include "terminal/members/member_state.h"
#include "terminal/sale/testing/quiet_sale_entry.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

namespace {

using TMainSaleWindowTest = MainWindowTest;

TEST_F(TMainSaleWindowTest, SaleShowsOnTheElementsTheDesignNames)
{
    // Drives the window only through SaleWindow, then reads the results back from the named
    // widgets.
    SaleWindow &window = *main;
    window.showSaleNumber("0000000042");
    window.showTotal("7.1");
    window.showMemberLabels(MemberLabelTexts{"金卡", "C001", "12", "50"});
    window.showCustomerCaption("单位");
    window.showMemberStatus("普通");
    window.showEntryMode(" 多件");
    window.showPriceMode("批发");
    window.setItemCode("6901");
    window.setQuantity("3");

    const struct {
        const char *label;
        const char *text;
    } labels[] = {{"saleids", "0000000042"}, {"Label3", "7.1"}, {"Label101", "金卡"},
                  {"Label12", "C001"},       {"Label14", "12"}, {"Label16", "50"},
                  {"Label9", "单位"}};
    // findChild by object name ties the test to the design's names; a renamed label would give
    // null here.
    for (const auto &l : labels)
        EXPECT_EQ(main->findChild<QLabel *>(l.label)->text(), QString(l.text)) << l.label;
    EXPECT_EQ(main->StatusBar1->panelText(11), QString("普通"));
    EXPECT_EQ(main->StatusBar1->panelText(13), QString(" 多件"));
    EXPECT_EQ(main->StatusBar1->panelText(17), QString("批发"));
    EXPECT_EQ(main->Edit1->text(), QString("6901"));
    EXPECT_EQ(window.itemCode(), QString("6901"));
    EXPECT_EQ(main->RxCalcEdit1->text(), QString("3"));
    EXPECT_EQ(window.quantity(), QString("3"));

    // A customer name goes to Label101 and replaces the member label text, while Label12 keeps its
    // earlier text.
    window.showCustomerName("华联超市");
    EXPECT_EQ(main->Label101->text(), QString("华联超市"));
    EXPECT_EQ(main->Label12->text(), QString("C001"));
}

TEST_F(TMainSaleWindowTest, MemberMarkIsTheMemberCommandsToSet)
{
    SaleWindow &window = *main;
    // For both values, setMemberConfirmed shows as N21's check, and a trigger of N21 leaves
    // memberConfirmed as it was set.
    for (const bool confirmed : {true, false}) {
        window.setMemberConfirmed(confirmed);
        EXPECT_EQ(main->N21->isChecked(), confirmed);
        main->N21->trigger();
        EXPECT_EQ(window.memberConfirmed(), confirmed);
    }
}

TEST_F(TMainSaleWindowTest, GridAndTotalFollowTheSaleLines)
{
    std::unique_ptr<Tdm> dm = openEmptyStore(folder.path(), clock, "printid=41\r\n");
    QuietSaleEntry quiet(*dm, folder.path(), clock, *main);
    SaleEntry &sale = quiet.sale;
    QSqlQuery lines(dm->UniConnection1());
    ASSERT_TRUE(lines.exec("insert into m_sales_t (id, spcode, spname, sl, je, cb, saleid) values "
                           "(1, '6901', '可乐', 2, 7, 5.2, 42), (2, '6902', '面包', 3, 38.4, 1, 42), "
                           "(3, '6903', '别的', 1, 1, 1, 41)"));

    // startNewSale is expected to return an empty optional.
    ASSERT_EQ(sale.startNewSale(), std::nullopt);
    const DataGrid *grid = main->saleshow;
    EXPECT_EQ(main->saleids->text(), QString("0000000042"));
    EXPECT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->headerData(grid->columnOf("spname"), Qt::Horizontal).toString(),
              QString("商品名称"));
    EXPECT_TRUE(grid->isColumnHidden(grid->columnOf("cb")));
    EXPECT_EQ(grid->footerText("sl"), QString("5"));
    EXPECT_EQ(grid->footerText("je"), QString("45.4"));
    EXPECT_EQ(main->Label3->text(), QString("45.4"));

    ASSERT_TRUE(lines.exec("delete from m_sales_t where id = 2"));
    sale.reloadLines();
    EXPECT_EQ(grid->model()->rowCount(), 1);
    EXPECT_EQ(grid->footerText("je"), QString("7"));
    EXPECT_EQ(main->Label3->text(), QString("7"));

    // closeLines empties the grid, and the je footer falls to 0.
    sale.closeLines();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(grid->footerText("je"), QString("0"));
}

}  // namespace
