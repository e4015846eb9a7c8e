/*
 * Checks how the main window is built before any store is used: its name, caption and font, the
 * eighteen status panels, the sale grid's columns, the footer sums, the bottom panel's entries and
 * the quantity validator. Sale lines reach the grid through showSaleLines, which takes a model
 * whose headers are the working table's field names. saleLineFields lists those names in table
 * order and saleLine builds one row for them, so tests can feed the grid either from hand-built
 * rows or from a real query.
 */
#include "terminal/widgets/calc_edit.h"
#include "terminal/widgets/data_grid.h"
#include "terminal/app/status_panels.h"
#include "terminal/app/tests/main_window_fixture.h"
#include "terminal/sale/snapshot_model.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QValidator>

namespace {

using TMainLayoutTest = MainWindowTest;

// Field names in the column order of the working table that the query test creates; the grid finds
// its columns by these names.
QStringList saleLineFields()
{
    return {"id", "goodid", "spcode", "spname", "unit", "dj", "cb", "sl", "zk",
            "je", "zkje", "POSID", "macid", "opid", "sfcx", "saleid", "sj", "trtype"};
}

TEST_F(TMainLayoutTest, WindowCarriesItsDesignNameCaptionAndFont)
{
    EXPECT_EQ(main->objectName(), "MAIN");
    EXPECT_EQ(main->windowTitle(), QString("Corvela零售平台 TILLMAX 管理软件 V4.53"));
    EXPECT_EQ(main->font().family(), QString("宋体"));
    EXPECT_EQ(main->font().pixelSize(), 15);
    // A bitwise test, because the state may carry other flags besides maximized.
    EXPECT_TRUE(main->windowState() & Qt::WindowMaximized);
}

TEST_F(TMainLayoutTest, StatusBarHasEighteenPanelsWithTheirLeastWidthsAndCaptions)
{
    // Panels alternate: even indices carry a caption and odd ones start empty, ready for a value.
    const struct {
        int width;
        const char *caption;
    } expected[] = {
        {30, "门店"},   {100, ""}, {40, "收银员"},  {60, ""},  {30, "班次"},    {50, ""},
        {50, "POS机号"}, {45, ""},  {30, "时间"},    {120, ""}, {55, "是否会员"}, {50, ""},
        {45, "单/多件"}, {40, ""},  {30, "序号"},    {50, ""},  {60, "模式"},    {50, ""},
    };
    const StatusPanels *bar = main->findChild<StatusPanels *>("StatusBar1");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->count(), int(std::size(expected)));
    for (int n = 0; n < bar->count(); ++n) {
        SCOPED_TRACE(n);
        // Each panel can also be found as a child named after the bar and its index, and it must
        // be the same label the bar hands out.
        const QLabel *panel = main->findChild<QLabel *>(QString("StatusBar1_Panel%1").arg(n));
        ASSERT_EQ(panel, bar->panel(n));
        // At least: a panel grows to show its whole text.
        EXPECT_GE(panel->width(), expected[n].width);
        EXPECT_EQ(bar->panelText(n), QString(expected[n].caption));
    }
}

TEST_F(TMainLayoutTest, StatusPanelsDoNotWidenTheWindow)
{
    // Shown normal rather than maximized, so the hint reflects the content, which must stay within
    // 850 pixels.
    main->showNormal();
    EXPECT_LE(main->minimumSizeHint().width(), 850);
}

TEST_F(TMainLayoutTest, GridShowsTheSaleColumnsInOrderAndHidesTheRest)
{
    // The visible columns in their on-screen order, with header titles and widths.
    const struct {
        const char *field;
        const char *title;
        int width;
    } shown[] = {
        {"spcode", "商品编码", 139}, {"spname", "商品名称", 230}, {"unit", "单位", 100},
        {"dj", "单价", 100},        {"sl", "数量", 88},        {"je", "金额", 100},
    };
    const DataGrid *grid = main->findChild<DataGrid *>("saleshow");
    ASSERT_NE(grid, nullptr);
    const QHeaderView *header = grid->horizontalHeader();
    for (int visual = 0; visual < int(std::size(shown)); ++visual) {
        SCOPED_TRACE(shown[visual].field);
        // columnOf maps a field name to its model column. The order is checked through the
        // header's visual index, since a column can be moved without changing the model.
        const int column = grid->columnOf(shown[visual].field);
        ASSERT_GE(column, 0);
        EXPECT_EQ(header->visualIndex(column), visual);
        EXPECT_EQ(grid->model()->headerData(column, Qt::Horizontal).toString(),
                  QString(shown[visual].title));
        // The code column fits the longest code, the name column takes the width left over.
        if (visual < 2)
            EXPECT_GE(grid->columnWidth(column), shown[visual].width);
        else
            EXPECT_EQ(grid->columnWidth(column), shown[visual].width);
        EXPECT_FALSE(grid->isColumnHidden(column));
    }
    // Fields that are in the model but kept out of view.
    for (const char *field : {"cb", "id", "goodid", "zk", "zkje", "saleid", "sj"}) {
        SCOPED_TRACE(field);
        const int column = grid->columnOf(field);
        ASSERT_GE(column, 0);
        EXPECT_TRUE(grid->isColumnHidden(column));
    }
    EXPECT_EQ(grid->font().family(), QString("宋体"));
    EXPECT_EQ(grid->font().pixelSize(), 21);
    EXPECT_TRUE(grid->font().bold());
    EXPECT_EQ(grid->selectionBehavior(), QAbstractItemView::SelectRows);
}

// Builds a row with one item per field. Only code, quantity and amount get values; the rest stay
// empty, which is enough for the footer.
QList<QStandardItem *> saleLine(const char *code, double quantity, double amount)
{
    QList<QStandardItem *> row;
    for (const QString &field : saleLineFields()) {
        auto *item = new QStandardItem;
        if (field == "spcode")
            item->setData(QString(code), Qt::DisplayRole);
        else if (field == "sl")
            item->setData(quantity, Qt::DisplayRole);
        else if (field == "je")
            item->setData(amount, Qt::DisplayRole);
        row << item;
    }
    return row;
}

TEST_F(TMainLayoutTest, FooterSumsFollowTheLinesOfTheModel)
{
    const DataGrid *grid = main->saleshow;
    // With no lines, the code column's footer holds the total label and the quantity and amount
    // footers read 0. A column without a sum has no footer text.
    EXPECT_EQ(grid->footerText("spcode"), QString("合计"));
    EXPECT_EQ(grid->footerText("sl"), QString("0"));
    EXPECT_EQ(grid->footerText("je"), QString("0"));
    EXPECT_EQ(grid->footerText("spname"), QString());

    QStandardItemModel lines(0, int(saleLineFields().size()));
    lines.setHorizontalHeaderLabels(saleLineFields());
    lines.appendRow(saleLine("6901", 1, 3.5));
    // The grid follows the model after showSaleLines, so rows added or removed later change the
    // footers without another call.
    main->showSaleLines(&lines);
    EXPECT_EQ(grid->footerText("sl"), QString("1"));
    EXPECT_EQ(grid->footerText("je"), QString("3.5"));

    lines.appendRow(saleLine("6902", 1.5, 0.1));
    lines.appendRow(saleLine("6903", 2, 0.2));
    // 1 + 1.5 + 2 = 4.5 and 3.5 + 0.1 + 0.2 = 3.8. The text shows 3.8 without the binary sum's
    // trailing digits, and footerSum gives the number itself.
    EXPECT_EQ(grid->footerText("sl"), QString("4.5"));
    EXPECT_EQ(grid->footerText("je"), QString("3.8"));
    EXPECT_DOUBLE_EQ(grid->footerSum("je"), 3.8);

    lines.removeRow(0);
    // Removing the first row leaves 0.1 + 0.2, shown as 0.3.
    EXPECT_EQ(grid->footerText("je"), QString("0.3"));
    EXPECT_EQ(grid->footerText("spcode"), QString("合计"));

    // A null model clears the lines, and the footers fall back to 0.
    main->showSaleLines(nullptr);
    EXPECT_EQ(grid->footerText("je"), QString("0"));
}

TEST_F(TMainLayoutTest, GridMatchesTheFieldsOfAQueryOverTheWorkingTable)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "layout-test");
        db.setDatabaseName(":memory:");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // The same fields as saleLineFields, in the same order.
        ASSERT_TRUE(q.exec("create table m_sales_t (id integer, goodid integer, spcode text, "
                           "spname text, unit text, dj real, cb real, sl real, zk real, je real, "
                           "zkje real, POSID text, macid text, opid integer, sfcx text, "
                           "saleid integer, sj text, trtype integer)"));
        ASSERT_TRUE(q.exec("insert into m_sales_t (id, spcode, spname, sl, je, cb, saleid) values "
                           "(1, '6901', '可乐', 2, 7, 5.2, 42), (2, '6902', '面包', 3, 38.4, 1, 42)"));
        // Selects only sale 42's two lines. takeSnapshot turns the result into a model the grid
        // takes just like the hand-built one.
        ASSERT_TRUE(q.exec("select * from m_sales_t where saleid=42"));
        const std::unique_ptr<QStandardItemModel> lines = takeSnapshot(q);
        main->showSaleLines(lines.get());

        const DataGrid *grid = main->saleshow;
        EXPECT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(grid->model()->headerData(grid->columnOf("spname"), Qt::Horizontal).toString(),
                  QString("商品名称"));
        EXPECT_TRUE(grid->isColumnHidden(grid->columnOf("cb")));
        EXPECT_EQ(grid->horizontalHeader()->visualIndex(grid->columnOf("spcode")), 0);
        // Quantities 2 + 3 = 5 and amounts 7 + 38.4 = 45.4.
        EXPECT_EQ(grid->footerText("sl"), QString("5"));
        EXPECT_EQ(grid->footerText("je"), QString("45.4"));
        // The grid lets go of the model before the block ends and the model is destroyed.
        main->showSaleLines(nullptr);
    }
    // Removed after the block, so no handle to the connection remains.
    QSqlDatabase::removeDatabase("layout-test");
}

TEST_F(TMainLayoutTest, EntriesOfTheBottomPanel)
{
    const QLineEdit *code = main->findChild<QLineEdit *>("Edit1");
    ASSERT_NE(code, nullptr);
    // The code entry takes at most 15 characters.
    EXPECT_EQ(code->maxLength(), 15);

    const CalcEdit *quantity = main->findChild<CalcEdit *>("RxCalcEdit1");
    ASSERT_NE(quantity, nullptr);
    EXPECT_EQ(quantity->text(), QString("1"));
    EXPECT_EQ(quantity->maxLength(), 15);

    // Edit3 exists but stays hidden; Edit4 is shown but cannot be edited.
    const QLineEdit *hidden = main->findChild<QLineEdit *>("Edit3");
    ASSERT_NE(hidden, nullptr);
    EXPECT_TRUE(hidden->isHidden());
    const QLineEdit *readOnly = main->findChild<QLineEdit *>("Edit4");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_TRUE(readOnly->isReadOnly());

    const QLabel *total = main->findChild<QLabel *>("Label3");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->font().family(), QString("黑体"));
    EXPECT_EQ(total->font().pixelSize(), 56);
}

TEST_F(TMainLayoutTest, QuantityEntryTakesNumbersWithUpToThreeDecimals)
{
    // Acceptable means digits with an optional minus sign and at most three decimals after one
    // point. A comma, a second point, letters or a fourth decimal are refused outright, not left
    // as intermediate.
    const struct {
        const char *text;
        QValidator::State state;
    } cases[] = {
        {"1", QValidator::Acceptable},     {"12.345", QValidator::Acceptable},
        {"0.5", QValidator::Acceptable},   {"-2", QValidator::Acceptable},
        {"12.3456", QValidator::Invalid},  {"abc", QValidator::Invalid},
        {"1,5", QValidator::Invalid},      {"1.2.3", QValidator::Invalid},
    };
    const QValidator *validator = main->RxCalcEdit1->validator();
    ASSERT_NE(validator, nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        QString text = c.text;
        // validate needs a modifiable text and cursor position; the position is not checked here.
        int pos = 0;
        EXPECT_EQ(validator->validate(text, pos), c.state);
    }
}

TEST_F(TMainLayoutTest, TopPanelNamesTheSaleAndTheMember)
{
    // Only the presence of these labels is checked.
    for (const char *name : {"saleids", "Label101", "Label12", "Label14", "Label16"})
        EXPECT_NE(main->findChild<QLabel *>(name), nullptr) << name;
    const QLabel *member = main->findChild<QLabel *>("Label9");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->text(), QString("会员"));
}

}  // namespace
