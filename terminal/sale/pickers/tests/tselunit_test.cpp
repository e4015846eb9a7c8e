/*
 * Drives the real TSelUnit dialog on the seeded store. choose queues the scripted actions on a
 * zero-delay timer, so they run inside the modal loop that choosePartner starts. If the actions
 * leave the dialog open, choose fails the test and rejects it, so exec cannot block. Rows are read
 * by the "id" field through the dialog's children named "saleshow" and "edt1".
 */
#include "grid_titles.h"
#include "picker_store.h"

#include "terminal/sale/pickers/tselunit.h"
#include "terminal/widgets/data_grid.h"

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace Qt::StringLiterals;

// The picker's answer as "id name", or "none".
QString answer(const std::optional<TradingPartner> &partner)
{
    return partner ? partner->id + u' ' + partner->name : u"none"_s;
}

class TSelUnitTest : public ::testing::Test {
protected:
    // These object names are set in the dialog's constructor; renaming them there breaks every
    // lookup here.
    DataGrid &grid() { return *selUnit->findChild<DataGrid *>(u"saleshow"_s); }
    QLineEdit *edt1() { return selUnit->findChild<QLineEdit *>(u"edt1"_s); }

    int rowOf(const QString &id)
    {
        for (int row = 0; row < grid().model()->rowCount(); ++row) {
            if (idAt(row) == id)
                return row;
        }
        return -1;
    }

    QString idAt(int row)
    {
        return grid().model()->index(row, grid().columnOf(u"id"_s)).data().toString();
    }

    QStringList listed()
    {
        QStringList ids;
        for (int row = 0; row < grid().model()->rowCount(); ++row)
            ids << idAt(row);
        return ids;
    }

    // With no current row the row is -1, whose index is invalid and reads as an empty id.
    QString currentId() { return idAt(grid().currentIndex().row()); }

    void type(const QString &keys)
    {
        for (const QChar key : keys)
            QTest::keyClick(edt1(), key.toLatin1());
    }

    // Shows the picker, acts in it, and answers its result.
    QString choose(const std::function<void()> &act)
    {
        // The lambda holds act by reference; that works because choose returns only after exec
        // inside choosePartner has ended.
        QTimer::singleShot(0, selUnit.get(), [&] {
            EXPECT_EQ(selUnit->focusWidget(), edt1());
            act();
            if (selUnit->isVisible()) {
                ADD_FAILURE() << "the picker is still open";
                selUnit->reject();
            }
        });
        return answer(selUnit->choosePartner());
    }

    PickerStore store;
    std::unique_ptr<TSelUnit> selUnit = std::make_unique<TSelUnit>(store.dm());
};

const QStringList kEveryone{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};

TEST_F(TSelUnitTest, TheListFollowsTheTextTypedUpToThePreviousKeyAndStaysForTheNextUse)
{
    EXPECT_EQ(selUnit->objectName(), u"SelUnit"_s);
    EXPECT_EQ(selUnit->windowTitle(), u"往来单位(ESC  F4 关闭 Enter 选择) "_s);
    EXPECT_EQ(selUnit->size(), QSize(661, 345));

    auto chosen = choose([&] {
        EXPECT_EQ(visibleTitles(grid()),
                  (QStringList{u"编号"_s, u"名称"_s, u"拼音"_s, u"电话"_s, u"手机"_s}));
        EXPECT_EQ(listed(), kEveryone);
        EXPECT_EQ(currentId(), u"1"_s);
        type(u"13"_s);
        // The filter sees each key before the entry does, so after "13" it still holds "1", which
        // all five partners contain.
        EXPECT_EQ(listed(), kEveryone) << "filtered by 1";
        type(u"9"_s);
        EXPECT_EQ(edt1()->text(), u"139"_s);
        EXPECT_EQ(listed(), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s})) << "filtered by 13";
        // Down is forwarded first and lands on partner 2. Then "139" hides partner 2, so the first
        // row, partner 1, becomes current.
        QTest::keyClick(edt1(), Qt::Key_Down);
        EXPECT_EQ(listed(), (QStringList{u"1"_s, u"4"_s})) << "filtered by 139";
        EXPECT_EQ(edt1()->text(), u"139"_s);
        // Down stood on partner 2, which the new filter hides.
        EXPECT_EQ(currentId(), u"1"_s);
        // Escape closes with no choice; the entry keeps "139" and the filter keeps its narrowed
        // list for the next showing.
        QTest::keyClick(edt1(), Qt::Key_Escape);
    });
    EXPECT_EQ(chosen, u"none"_s);

    // The list was read once: a partner added since does not appear.
    store.exec(u"insert into contacts (id, contacts_code, contacts_name, contacts_shouji) "
               "values (6, 'N06', '新单位', '13900000006')"_s);
    chosen = choose([&] {
        EXPECT_EQ(edt1()->text(), u"139"_s);
        EXPECT_EQ(listed(), (QStringList{u"1"_s, u"4"_s}));
        QTest::keyClick(edt1(), Qt::Key_Down);
        EXPECT_EQ(currentId(), u"4"_s);
        QTest::keyClick(edt1(), Qt::Key_Up);
        EXPECT_EQ(currentId(), u"1"_s);
        // On a two-row list PageDown lands on the last row, partner 4.
        QTest::keyClick(edt1(), Qt::Key_PageDown);
        EXPECT_EQ(currentId(), u"4"_s);
        QTest::keyClick(edt1(), Qt::Key_Return);
    });
    EXPECT_EQ(chosen, u"4 O'Brien商行"_s);
}

TEST_F(TSelUnitTest, KeysAndDoubleClickChooseTheCurrentRowOrClose)
{
    // Each helper turns a key into an action that presses it in the entry or in the grid.
    const auto inEntry = [this](Qt::Key key) { return [=, this] { QTest::keyClick(edt1(), key); }; };
    const auto inGrid = [this](Qt::Key key) { return [=, this] { QTest::keyClick(&grid(), key); }; };
    struct Case {
        const char *what;
        QString typed;
        std::function<void()> act;
        QString expected;
    };
    const std::vector<Case> cases{
        {"Escape in the entry", u""_s, inEntry(Qt::Key_Escape), u"none"_s},
        {"F4 in the entry", u"P0"_s, inEntry(Qt::Key_F4), u"none"_s},
        {"F4 in the grid", u""_s, inGrid(Qt::Key_F4), u"none"_s},
        {"Enter in the entry on the first row", u""_s,
         inEntry(Qt::Key_Return), u"1 华联超市"_s},
        {"Home filters by the whole text, then chooses", u"O'B"_s,
         inEntry(Qt::Key_Home), u"4 O'Brien商行"_s},
        {"a typed percent sign is a character", u"13%"_s,
         inEntry(Qt::Key_Home),
         u"3 Kmart 13%店"_s},
        {"Enter in the grid", u""_s,
         [this] {
             // Any column of the row will do, since the choice reads id and name by field.
             grid().setCurrentIndex(grid().model()->index(rowOf(u"3"_s), 1));
             QTest::keyClick(&grid(), Qt::Key_Return);
         },
         u"3 Kmart 13%店"_s},
        {"double-click in the grid", u""_s,
         [this] {
             const QRect row5 = grid().visualRect(grid().model()->index(rowOf(u"5"_s), 2));
             // The single click makes partner 5's row current; the double-click then chooses it
             // through the viewport's filter.
             QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, row5.center());
             QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, row5.center());
         },
         u"5 小店"_s},
        {"Enter and Home on an empty list do nothing", u"zzz"_s,
         [this] {
             // "zzz" matches no partner, so there is no current row, neither key chooses, and the
             // dialog stays open.
             QTest::keyClick(edt1(), Qt::Key_Return);
             QTest::keyClick(edt1(), Qt::Key_Home);
             EXPECT_TRUE(selUnit->isVisible());
             EXPECT_TRUE(listed().isEmpty());
             QTest::keyClick(edt1(), Qt::Key_Escape);
         },
         u"none"_s},
    };
    for (const Case &c : cases) {
        // A fresh dialog for each case, so no search text or current row carries over.
        selUnit = std::make_unique<TSelUnit>(store.dm());
        const auto chosen = choose([&] {
            type(c.typed);
            c.act();
        });
        EXPECT_EQ(chosen, c.expected) << c.what;
    }
}

}  // namespace
