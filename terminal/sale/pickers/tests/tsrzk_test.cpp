/*
 * Tests Tsrzk on the seeded store. Listed rows are compared as sorted
 * "name|barcode|unit|price|isbig" strings. choose runs the scripted actions inside chooseItem's
 * modal loop through a zero-delay timer, and rejects a dialog still left open. One dialog serves
 * every case, so each chooseItem must drop the earlier result.
 */
#include "grid_titles.h"
#include "picker_store.h"

#include "terminal/sale/pickers/tsrzk.h"
#include "terminal/session/database_error.h"
#include "terminal/widgets/data_grid.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace Qt::StringLiterals;

class TsrzkTest : public ::testing::Test {
protected:
    DataGrid &grid() { return *srzk.findChild<DataGrid *>(u"saleshow"_s); }

    QString field(int row, const QString &name)
    {
        // A null value reads as an empty string, which is how a case without a case barcode shows
        // here.
        return grid().model()->index(row, grid().columnOf(name)).data().toString();
    }

    // Each listed row as "name|barcode|unit|price|isbig", sorted: the statement fixes no order.
    QStringList rows()
    {
        QStringList all;
        for (int row = 0; row < grid().model()->rowCount(); ++row) {
            QStringList values;
            for (const QString &name : {u"goods_name"_s, u"barcode"_s, u"goods_unit2"_s,
                                        u"bprice"_s, u"isbig"_s})
                values << field(row, name);
            all << values.join(u'|');
        }
        all.sort();
        return all;
    }

    // Makes the row of the barcode and kind current; true when the list has it.
    bool standOn(const QString &barcode, const QString &isbig)
    {
        for (int row = 0; row < grid().model()->rowCount(); ++row) {
            if (field(row, u"barcode"_s) == barcode && field(row, u"isbig"_s) == isbig) {
                // Uses the goods_name column, the same one the picker uses when it makes a row
                // current.
                grid().setCurrentIndex(grid().model()->index(row, grid().columnOf(u"goods_name"_s)));
                return true;
            }
        }
        return false;
    }

    // Searches and shows the picker, acts in it, and answers its result.
    std::optional<QString> choose(const QString &text, const std::function<void()> &act)
    {
        QTimer::singleShot(0, &srzk, [&] {
            act();
            if (srzk.isVisible()) {
                ADD_FAILURE() << "the picker is still open";
                srzk.reject();
            }
        });
        // chooseItem searches before it shows the dialog, so the timer fires only once exec is
        // running.
        return srzk.chooseItem(text);
    }

    PickerStore store;
    Tsrzk srzk{store.dm(), store.context};
};

// Piece rows show their unit and price under goods_unit2 and bprice, because the union takes its
// column names from the case select.
const QString kCola = u"可口可乐330ml|6901001000011|听|3.5|否"_s;
const QString kColaCase = u"可口可乐330ml|16901001000018|箱|80|是"_s;
const QString kSprite = u"雪碧330ml|6901001000028|听|3|否"_s;
// Sprite has no case barcode, so its case row has an empty barcode and the case price 0.
const QString kSpriteCase = u"雪碧330ml||箱|0|是"_s;
// Item 6 repeats item 4's row exactly, and the union keeps one copy, so tissue is listed once.
const QString kTissue = u"纸巾|6920000000016|包|5|否"_s;

TEST_F(TsrzkTest, ListsTheStoresActiveItemsAndCasesMatchingTheText)
{
    struct Case {
        QString text;
        QStringList expected;
    };
    const Case cases[] = {
        {u"z"_s, {kCola, kColaCase, kSprite, kSpriteCase, kTissue}},
        {u"Z"_s, {kCola, kColaCase, kSprite, kSpriteCase, kTissue}},
        {u"0100100"_s, {kCola, kColaCase, kSprite}},
        {u"kkkl"_s, {kCola, kColaCase}},
        {u"1002"_s, {kSprite}},
        {u"tsyl"_s, {}},
        {u"zz"_s, {}},
        {u"' or 1=1 --"_s, {}},
    };
    for (const Case &c : cases) {
        // Runs the same clearing and search that chooseItem runs, without showing the dialog.
        srzk.PrepareItemPicker();
        srzk.SearchItems(c.text);
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(rows(), expected) << c.text.toStdString();
        if (!expected.isEmpty()) {
            // Only checked on non-empty lists, since an empty list has no current row.
            EXPECT_EQ(grid().currentIndex().row(), 0) << c.text.toStdString();
        }
    }
}

TEST_F(TsrzkTest, ShowsItsColumnsUnderTheirTitles)
{
    // SearchItems alone fills the grid, so its titles can be read without showing the dialog.
    srzk.SearchItems(u"z"_s);
    EXPECT_EQ(srzk.objectName(), u"srzk"_s);
    EXPECT_EQ(srzk.windowTitle(), u"选择商品"_s);
    EXPECT_EQ(srzk.size(), QSize(504, 381));
    EXPECT_EQ(visibleTitles(grid()),
              (QStringList{u"商品名称"_s, u"条码"_s, u"单位"_s, u"价格"_s, u"整件"_s}));
}

TEST_F(TsrzkTest, KeysAnswerTheCurrentRowsBarcodeOrNothing)
{
    const auto press = [&](Qt::Key key) { return [&, key] { QTest::keyClick(&grid(), key); }; };
    struct Case {
        const char *what;
        QString text;
        QString barcode;  // the row made current first, with its kind
        QString isbig;
        std::function<void()> act;
        std::optional<QString> expected;
    };
    // "0100100" lists cola's piece and case rows and sprite's piece row. "xb" lists both of
    // sprite's rows, including the case row with the empty barcode.
    const Case cases[] = {
        {"Enter on a case row", u"0100100"_s, u"16901001000018"_s, u"是"_s, press(Qt::Key_Return),
         u"16901001000018"_s},
        {"keypad Enter on a piece row", u"0100100"_s, u"6901001000028"_s, u"否"_s,
         press(Qt::Key_Enter), u"6901001000028"_s},
        {"Escape", u"0100100"_s, u"16901001000018"_s, u"是"_s, press(Qt::Key_Escape), {}},
        {"F4", u"z"_s, u"6920000000016"_s, u"否"_s, press(Qt::Key_F4), {}},
        {"Enter on an empty list", u"nothing"_s, {}, {}, press(Qt::Key_Return), {}},
        {"Enter on a case without a case barcode", u"xb"_s, u""_s, u"是"_s,
         press(Qt::Key_Return), {}},
        {"double-click on a row", u"z"_s, {}, {},
         [&] {
             ASSERT_TRUE(standOn(u"6920000000016"_s, u"否"_s));
             const QModelIndex tissue = grid().currentIndex();
             // Moves off the tissue row first, so the answer shows that the click itself made the
             // clicked row current.
             grid().setCurrentIndex(grid().model()->index(tissue.row() == 0 ? 1 : 0, 0));
             // A double-click arrives as a click and then the double-click.
             const QPoint at = grid().visualRect(tissue).center();
             QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, at);
         },
         u"6920000000016"_s},
    };
    for (const Case &c : cases) {
        const auto result = choose(c.text, [&] {
            // A null isbig means the case makes no row current beforehand. A failed standOn
            // returns only from this lambda, and the still-open dialog is then rejected.
            if (!c.isbig.isNull()) {
                ASSERT_TRUE(standOn(c.barcode, c.isbig)) << c.what;
            }
            c.act();
        });
        EXPECT_EQ(result, c.expected) << c.what;
        // The stored barcode must agree with the answer and be empty when nothing was chosen.
        EXPECT_EQ(srzk.chosenBarcode(), c.expected.value_or(QString())) << c.what;
    }
}

TEST_F(TsrzkTest, ARefusedSearchIsRaisedAndShowsNothing)
{
    // With m_goods gone the search statement fails, so chooseItem throws before exec and the
    // dialog never shows.
    store.exec(u"drop table m_goods"_s);
    EXPECT_THROW(srzk.chooseItem(u"z"_s), DatabaseError);
    EXPECT_FALSE(srzk.isVisible());
}

}  // namespace
