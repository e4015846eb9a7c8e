/*
 * Drives the two cashier commands for held sales. HoldCommand checks that the sale has lines, asks
 * the cashier to confirm, moves the lines through HoldSale, then lets the grid release them before
 * SaleEntry starts a new sale. TakeBackCommand refuses while the current sale has lines or nothing
 * is held, then opens the held-sales window and resumes whatever number it returns. Database
 * errors from counting, from the window or from starting a new sale are reported through the
 * prompter and not passed on.
 */
#include "terminal/sale/held/held_commands.h"

#include "terminal/sale/held/held_sales.h"
#include "terminal/sale/held/treusesales.h"
#include "terminal/sale/sale_entry.h"
#include "terminal/session/database_error.h"
#include "terminal/session/prompter.h"
#include "terminal/session/terminal_context.h"

namespace {

const QString kNotice = QStringLiteral("提示");

// Every refusal in these commands is an Ok-only warning under the same caption, which the tests
// check by text, caption and icon.
void warn(Prompter &prompter, const QString &text)
{
    prompter.ask(text, kNotice, PromptButtons::Ok, PromptIcon::Warning);
}

}  // namespace

void HoldCommand(SaleEntry &sale, Tdm &dm, Prompter &prompter)
{
    if (!sale.hasLines()) {
        warn(prompter, QStringLiteral("没有输入商品，不能挂单！"));
        return;
    }
    if (prompter.ask(QStringLiteral("是否挂起本次交易？"), kNotice, PromptButtons::YesNo,
                     PromptIcon::Question)
        != PromptAnswer::Yes)
        return;
    // HoldSale reports a refused statement as false instead of throwing, so the sale keeps its
    // lines and number and only the fault message is shown.
    if (!HoldSale(dm, sale.state().saleNumber)) {
        prompter.show(QStringLiteral("软件出现故障，请联系服务人员"));
        return;
    }
    // The lines are held from here on; the grid lets go of them before a new number is sought.
    sale.closeLines();
    try {
        if (const std::optional<QString> error = sale.startNewSale())
            prompter.show(*error);
    } catch (const DatabaseError &e) {
        reportDatabaseError(prompter, e.message);
    }
}

void TakeBackCommand(SaleEntry &sale, Tdm &dm, Prompter &prompter,
                     const TerminalContext &context, QWidget *parent)
{
    if (sale.hasLines()) {
        warn(prompter, QStringLiteral("请先完成当前交易！"));
        return;
    }
    try {
        if (HeldRowCount(dm) == 0) {
            warn(prompter, QStringLiteral("目前没有挂起的单据！"));
            return;
        }
        const QString saleNumber = OpenHeldSales(dm, prompter, context.macid, context.posid,
                                                 parent);
        // An empty number means the window closed without a take-back, so the current sale is left
        // as it is.
        if (!saleNumber.isEmpty())
            sale.resumeSale(saleNumber);
    } catch (const DatabaseError &e) {
        reportDatabaseError(prompter, e.message);
    }
}
