/*
 * Pins the main window's menu bar to a fixed command table: four menus in order, plus each item's
 * object name, separator position, caption, shortcut and the slot its trigger reaches. Further
 * tests check that two checkable switches start and flip as expected. They also check that menu
 * shortcuts fire while a line edit has focus, without the edit consuming the key. The first two
 * tests both walk kCommandTable, so moving or adding a menu item means changing the table too.
 */
#include "terminal/widgets/calc_edit.h"
#include "terminal/app/object_tag.h"
#include "terminal/app/tests/main_window_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

namespace {

using TMainMenuTest = MainWindowTest;

// One expected menu entry. A null caption marks a separator, whose shortcut and handler are null
// as well and are never read.
struct Item {
    const char *name;
    const char *caption;  // nullptr: separator
    const char *shortcut;
    const char *handler;
};

struct Menu {
    const char *title;
    std::vector<Item> items;
};

// Menus are listed in display order, each with its items in order. Titles carry the & mnemonic
// marker, and captions keep their inner and trailing spaces, which the action text must match
// exactly.
const std::vector<Menu> kCommandTable = {
    {"系统[&S]",
     {
         {"N12", "交 接 班", "Ctrl+F10", "N12Click()"},
         {"N26", "下班操作", "Ctrl+F9", "N26Click()"},
         {"N7", "更换密码", "Ctrl+F1", "N7Click()"},
         {"N30", nullptr, nullptr, nullptr},
         {"N27", "系统锁定", "Ctrl+F4", "N27Click()"},
         {"N5", nullptr, nullptr, nullptr},
         {"N2", "退出系统", "Shift+F4", "N2Click()"},
     }},
    {"功能[&F]",
     {
         {"N16", "办理会员卡", "F8", "N16Click()"},
         {"N24", nullptr, nullptr, nullptr},
         {"N25", "打印/不打印 ", "Ctrl+F5", "N25Click()"},
         {"N18", nullptr, nullptr, nullptr},
         {"N22", "小票打印测试", "Ctrl+P", "N22Click()"},
         {"N20", nullptr, nullptr, nullptr},
         {"N17", "班次汇总", "F11", "N17Click()"},
         {"N13", nullptr, nullptr, nullptr},
         {"N33", "销售明细", "Ctrl+M", "N33Click()"},
         {"N34", nullptr, nullptr, nullptr},
         {"N35", "销售汇总", "Ctrl+N", "N35Click()"},
     }},
    {"操作[&O]",
     {
         {"N8", "挂      单", "F2", "N8Click()"},
         {"N9", "恢复挂单", "F3", "N9Click()"},
         {"N10", "批发/零售", "F5", "N10Click()"},
         {"N21", "会      员", "F6", "N21Click()"},
         {"N6", "退      货", "F7", "N6Click()"},
         {"N11", "删      除", "Del", "N11Click()"},
         {"N14", "取消交易", "F4", "N14Click()"},
         {"N15", "结款交易", "F9", "N15Click()"},
         {"N23", "单/多件模式", "F10", "N23Click()"},
         {"N31", nullptr, nullptr, nullptr},
         {"N28", "赠送", "Ctrl+S", "N28Click()"},
         {"N32", "内部价结算", "Ctrl+I", "N32Click()"},
     }},
    {"关于",
     {
         {"N19", "帮助", "F1", "N19Click()"},
     }},
};

// Builds the same string the SLOT macro would make, Qt's slot code digit followed by the
// signature, so disconnect can name a handler taken from the table at run time.
QByteArray slotSignature(const char *handler)
{
    return QByteArray::number(QSLOT_CODE) + handler;
}

TEST_F(TMainMenuTest, MenusHoldTheCommandTableInOrder)
{
    const QList<QAction *> menus = main->MainMenu1->actions();
    // ASSERT stops the test here, so indexing menus by table position below cannot run past either
    // list.
    ASSERT_EQ(menus.size(), qsizetype(kCommandTable.size()));
    for (std::size_t m = 0; m < kCommandTable.size(); ++m) {
        SCOPED_TRACE(kCommandTable[m].title);
        EXPECT_EQ(menus[qsizetype(m)]->text(), QString(kCommandTable[m].title));
        const QList<QAction *> actions = menus[qsizetype(m)]->menu()->actions();
        ASSERT_EQ(actions.size(), qsizetype(kCommandTable[m].items.size()));
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const Item &item = kCommandTable[m].items[std::size_t(i)];
            SCOPED_TRACE(item.name);
            EXPECT_EQ(actions[i]->objectName(), QString(item.name));
            // Items and separators must line up one for one with the table.
            EXPECT_EQ(actions[i]->isSeparator(), item.caption == nullptr);
        }
    }
}

TEST_F(TMainMenuTest, EachCommandHasItsCaptionShortcutAndHandler)
{
    for (const Menu &menu : kCommandTable) {
        for (const Item &item : menu.items) {
            // A separator has no caption, shortcut or handler to check.
            if (!item.caption)
                continue;
            SCOPED_TRACE(item.name);
            QAction *action = main->findChild<QAction *>(item.name);
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->text(), QString(item.caption));
            EXPECT_EQ(action->shortcut(), QKeySequence(QString(item.shortcut)));
            // The string form is compared as well, so the stored sequence must print back exactly
            // as the table writes it.
            EXPECT_EQ(action->shortcut().toString(), QString(item.shortcut));
            // Only an existing connection to the named handler can be taken apart.
            EXPECT_TRUE(QObject::disconnect(action, SIGNAL(triggered(bool)), main.get(),
                                            slotSignature(item.handler).constData()));
        }
    }
}

TEST_F(TMainMenuTest, PrintSwitchStartsCheckedAndFlipsWithEachUse)
{
    ASSERT_TRUE(main->N25->isCheckable());
    EXPECT_TRUE(main->N25->isChecked());
    // The action's tag is also expected to start at 1.
    EXPECT_EQ(tagOf(*main->N25), 1);
    // trigger() on a checkable action toggles its check state, so two uses bring it back to
    // checked.
    main->N25->trigger();
    EXPECT_FALSE(main->N25->isChecked());
    main->N25->trigger();
    EXPECT_TRUE(main->N25->isChecked());
}

TEST_F(TMainMenuTest, WholesaleSwitchChecksItself)
{
    EXPECT_FALSE(main->N10->isChecked());
    main->N10->trigger();
    EXPECT_TRUE(main->N10->isChecked());
}

TEST_F(TMainMenuTest, MenuShortcutsActBeforeTheEntriesSeeTheKey)
{
    // Shortcuts act only in the active window, so the window is shown and activated before any key
    // is sent.
    main->show();
    QApplication::setActiveWindow(main.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    // With the cursor at 0, a Delete that reached the entry would remove the leading 6. The
    // unchanged text therefore shows that the shortcut took each key first, and the spy shows that
    // the command fired exactly once.
    const struct {
        QLineEdit *entry;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QAction *command;
    } cases[] = {
        {main->Edit1, Qt::Key_Delete, Qt::NoModifier, main->N11},
        {main->Edit1, Qt::Key_F9, Qt::NoModifier, main->N15},
        {main->RxCalcEdit1, Qt::Key_Delete, Qt::NoModifier, main->N11},
        {main->Edit1, Qt::Key_S, Qt::ControlModifier, main->N28},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command->objectName().toStdString());
        c.entry->setFocus();
        c.entry->setText("6901");
        c.entry->setCursorPosition(0);
        // A fresh spy per case keeps the counts from carrying over between cases.
        QSignalSpy triggered(c.command, &QAction::triggered);
        QTest::keyClick(c.entry, c.key, c.modifiers);
        EXPECT_EQ(triggered.count(), 1);
        EXPECT_EQ(c.entry->text(), QString("6901"));
    }
}

}  // namespace
