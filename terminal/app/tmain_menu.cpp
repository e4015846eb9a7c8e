/*
 * Builds the main window's menu bar from a static table of menus and commands. buildMenu walks the
 * table in order and creates one QMenu for each entry. For each command it creates either a
 * separator or a captioned action, stores it in the TMAIN member that the table names through a
 * pointer-to-member, and gives it the table's object name. Captioned actions also get their
 * shortcut and are connected to the TMAIN slot whose signature the table spells, which is looked
 * up at run time through the meta-object. The lines after the loop make a few actions checkable,
 * so they rely on the loop having filled those members first.
 */
#include "terminal/app/object_tag.h"
#include "terminal/app/tmain.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>

#include <vector>

namespace {

// One line of the command table; an empty caption is a separator.
struct Command {
    // Pointer to the TMAIN member that receives the created QAction, so the rest of the window
    // reaches the action through that member.
    QAction *TMAIN::*action;
    const char *name;
    QString caption;
    const char *shortcut;
    // Slot signature such as "N12Click()", passed as written to indexOfSlot, so it must match a
    // slot declared on TMAIN.
    const char *handler;
};

struct Menu {
    QString title;
    std::vector<Command> commands;
};

// A separator still gets a member and an object name; its null shortcut and handler are never
// read, because buildMenu stops at an empty caption.
Command separator(QAction *TMAIN::*action, const char *name)
{
    return {action, name, QString(), nullptr, nullptr};
}

const std::vector<Menu> &commandTable()
{
    // A function-local static, built on the first call and reused after that; menus and items
    // appear on the bar in this order.
    static const std::vector<Menu> table = {
        {QStringLiteral("系统[&S]"),
         {
             {&TMAIN::N12, "N12", QStringLiteral("交 接 班"), "Ctrl+F10", "N12Click()"},
             {&TMAIN::N26, "N26", QStringLiteral("下班操作"), "Ctrl+F9", "N26Click()"},
             {&TMAIN::N7, "N7", QStringLiteral("更换密码"), "Ctrl+F1", "N7Click()"},
             separator(&TMAIN::N30, "N30"),
             {&TMAIN::N27, "N27", QStringLiteral("系统锁定"), "Ctrl+F4", "N27Click()"},
             separator(&TMAIN::N5, "N5"),
             {&TMAIN::N2, "N2", QStringLiteral("退出系统"), "Shift+F4", "N2Click()"},
         }},
        {QStringLiteral("功能[&F]"),
         {
             {&TMAIN::N16, "N16", QStringLiteral("办理会员卡"), "F8", "N16Click()"},
             separator(&TMAIN::N24, "N24"),
             {&TMAIN::N25, "N25", QStringLiteral("打印/不打印 "), "Ctrl+F5", "N25Click()"},
             separator(&TMAIN::N18, "N18"),
             {&TMAIN::N22, "N22", QStringLiteral("小票打印测试"), "Ctrl+P", "N22Click()"},
             separator(&TMAIN::N20, "N20"),
             {&TMAIN::N17, "N17", QStringLiteral("班次汇总"), "F11", "N17Click()"},
             separator(&TMAIN::N13, "N13"),
             {&TMAIN::N33, "N33", QStringLiteral("销售明细"), "Ctrl+M", "N33Click()"},
             separator(&TMAIN::N34, "N34"),
             {&TMAIN::N35, "N35", QStringLiteral("销售汇总"), "Ctrl+N", "N35Click()"},
         }},
        {QStringLiteral("操作[&O]"),
         {
             {&TMAIN::N8, "N8", QStringLiteral("挂      单"), "F2", "N8Click()"},
             {&TMAIN::N9, "N9", QStringLiteral("恢复挂单"), "F3", "N9Click()"},
             {&TMAIN::N10, "N10", QStringLiteral("批发/零售"), "F5", "N10Click()"},
             {&TMAIN::N21, "N21", QStringLiteral("会      员"), "F6", "N21Click()"},
             {&TMAIN::N6, "N6", QStringLiteral("退      货"), "F7", "N6Click()"},
             {&TMAIN::N11, "N11", QStringLiteral("删      除"), "Del", "N11Click()"},
             {&TMAIN::N14, "N14", QStringLiteral("取消交易"), "F4", "N14Click()"},
             {&TMAIN::N15, "N15", QStringLiteral("结款交易"), "F9", "N15Click()"},
             {&TMAIN::N23, "N23", QStringLiteral("单/多件模式"), "F10", "N23Click()"},
             separator(&TMAIN::N31, "N31"),
             {&TMAIN::N28, "N28", QStringLiteral("赠送"), "Ctrl+S", "N28Click()"},
             {&TMAIN::N32, "N32", QStringLiteral("内部价结算"), "Ctrl+I", "N32Click()"},
         }},
        {QStringLiteral("关于"),
         {
             {&TMAIN::N19, "N19", QStringLiteral("帮助"), "F1", "N19Click()"},
         }},
    };
    return table;
}

}  // namespace

void TMAIN::buildMenu()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    setMenuBar(MainMenu1);

    // The triggered signal as a QMetaMethod, so that connect can pair it with a slot found by name
    // instead of a compile-time pointer.
    const QMetaMethod triggered = QMetaMethod::fromSignal(&QAction::triggered);
    for (const Menu &m : commandTable()) {
        QMenu *menu = MainMenu1->addMenu(m.title);
        for (const Command &c : m.commands) {
            QAction *action = c.caption.isEmpty() ? menu->addSeparator() : menu->addAction(c.caption);
            action->setObjectName(QLatin1String(c.name));
            // Assigns through the pointer-to-member: for the first row of the table this sets
            // this->N12 to the new action.
            this->*c.action = action;
            // Separators stop here, so they take no shortcut and no handler.
            if (c.caption.isEmpty())
                continue;
            action->setShortcut(QKeySequence(QLatin1String(c.shortcut)));
            const int slot = metaObject()->indexOfSlot(c.handler);
            // A misspelled handler gives -1: debug builds assert with the handler text, and in
            // release builds method(-1) is an invalid QMetaMethod, so the connect does not take
            // place.
            Q_ASSERT_X(slot >= 0, "TMAIN::buildMenu", c.handler);
            connect(action, triggered, this, metaObject()->method(slot));
        }
    }

    // Runs after the loop, which has filled N25, N10 and N21. N25 starts checked and carries tag
    // 1.
    N25->setCheckable(true);
    N25->setChecked(true);
    setTag(*N25, 1);
    N10->setCheckable(true);
    // Checked while a member is confirmed for the sale.
    N21->setCheckable(true);
}
