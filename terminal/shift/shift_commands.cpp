/*
 * Implements the two main-window shift commands. HandoverCommand may delete the open sale first,
 * after the operator agrees, then hides the window and restarts the start-up sequence.
 * ShiftCloseCommand requires an empty sale, closes the shift, and only then hands over.
 */
#include "terminal/shift/shift_commands.h"

#include "terminal/shift/close_shift.h"
#include "terminal/session/database_error.h"
#include "terminal/shift/shift_statements.h"

#include <QSqlQuery>

void HandoverCommand(Tdm &dm, Prompter &prompter, const MainWindowHooks &window)
{
    if (window.saleHasLines()) {
        if (prompter.ask(QStringLiteral("是否取消此次交易，进行交接班？"), QStringLiteral("提示"),
                         PromptButtons::YesNo, PromptIcon::Question)
            != PromptAnswer::Yes)
            return;
        // A query of its own on the till's connection, separate from the shared q1.
        QSqlQuery query(dm.UniConnection1());
        dm.prepare(query, kDeleteWorkingSale);
        query.bindValue(QStringLiteral(":a"), window.saleNumber());
        if (!query.exec()) {
            reportDatabaseError(prompter, query);
            return;
        }
        // The window clears its lines only once the store has deleted the sale, so a refused
        // delete leaves both in step.
        window.closeSaleLines();
    }
    window.hideMainWindow();
    window.runStartupSequence();
}

void ShiftCloseCommand(ShiftSession &session, const MainWindowHooks &window)
{
    if (window.saleHasLines()) {
        session.prompter.show(QStringLiteral("请完成当前的交易"));
        return;
    }
    // Every answer other than kShiftClosed gets the same failure notice, and there is no handover.
    if (CloseShift(session) != kShiftClosed) {
        session.prompter.show(QStringLiteral("下班操作失败"));
        return;
    }
    HandoverCommand(session.dm, session.prompter, window);
}
