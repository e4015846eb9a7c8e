/*
 * Key handlers for the item-code entry, the quantity entry and the sale grid, called from
 * TMAIN::eventFilter only after the sale entry exists. A true result means the key was handled and
 * the widget never sees it. Changes to the sale go through runCommand, as the menu commands do.
 */
#include "terminal/app/object_tag.h"
#include "terminal/app/tmain.h"
#include "terminal/sale/sale_entry.h"
#include "terminal/widgets/calc_edit.h"
#include "terminal/widgets/data_grid.h"
#include "terminal/widgets/window_helpers.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

bool TMAIN::Edit1KeyDown(const QKeyEvent &key)
{
    // Enter is checked first, so it never reaches the switch below.
    if (isEnter(key)) {
        runCommand([this] { saleEntry_->EnterItemCode(); });
        return true;
    }
    switch (key.key()) {
    case Qt::Key_Escape:
        N14Click();
        return true;
    case Qt::Key_Home:
    case Qt::Key_Space:
        N15Click();
        // The code entry is cleared after checkout has returned.
        Edit1->clear();
        return true;
    case Qt::Key_Insert:
        N25->trigger();
        return true;
    case Qt::Key_Right:
        // Moving to the quantity stops the auto-commit timer and sets its count back to 1.
        Timer2->stop();
        setTag(*Timer2, 1);
        RxCalcEdit1->setFocus();
        return true;
    default:
        break;
    }
    if (isGridMove(key)) {
        // A copy goes to the grid, so its current line moves while the focus stays in the code
        // entry.
        QKeyEvent forGrid(QEvent::KeyPress, key.key(), key.modifiers());
        QCoreApplication::sendEvent(saleshow, &forGrid);
        return true;
    }
    return false;
}

bool TMAIN::RxCalcEdit1KeyDown(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Left) {
        Edit1->setFocus();
        return true;
    }
    // Home adds the line just as Enter does, matching checkout's Home in the code entry.
    if (isEnter(key) || key.key() == Qt::Key_Home) {
        runCommand([this] { saleEntry_->AddSaleLine(); });
        return true;
    }
    return false;
}

bool TMAIN::saleshowKeyDown(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Home) {
        Edit1->setFocus();
        return true;
    }
    // Only a bare Ctrl+Delete deletes; Delete with other modifiers falls through to the grid.
    if (key.key() == Qt::Key_Delete && key.modifiers() == Qt::ControlModifier) {
        runCommand([this] { saleEntry_->deleteCurrentLineFromGrid(); });
        return true;
    }
    return false;
}
