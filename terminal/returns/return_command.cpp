/*
 * Runs the return command. After its two checks it opens the receipt window TBACKSALE. That
 * window's confirm calls settle, which opens the refund window Tbackpay over it. The refund
 * window's confirm calls recordReturn, which commits through CommitReturn and, on success, prints
 * the return receipt. Both lambdas capture the sale and services by reference. They run only while
 * the windows built on this function's stack are open.
 */
#include "terminal/returns/return_command.h"

#include "terminal/identity/operators.h"
#include "terminal/printing/print_outcome.h"
#include "terminal/printing/print_settings.h"
#include "terminal/printing/receipts/return_receipt_printing.h"
#include "terminal/returns/return_commit.h"
#include "terminal/returns/tbackpay.h"
#include "terminal/returns/tbacksale.h"
#include "terminal/sale/sale_entry.h"
#include "terminal/session/prompter.h"
#include "terminal/session/store_command.h"
#include "terminal/session/tdm.h"
#include "terminal/widgets/window_helpers.h"

namespace {

// The refund window's confirm: the commit, then the receipt of a return recorded, or the
// cashier told that nothing was. Never throws.
bool recordReturn(SaleEntry &sale, const ReturnServices &services, const PendingReturn &pending)
{
    // The sale's line id source is shared with CommitReturn, so return rows draw their ids from
    // it.
    const ReturnOutcome outcome = CommitReturn(services.dm, services.context, sale.lineIds(),
                                               services.localClock, pending);
    if (outcome.result == ReturnResult::Committed) {
        // Print settings are read only after a committed return.
        const PrintSettings settings =
            PrintSettings::of(services.context, services.dm.programFolder());
        // The print outcome is reported, and true is returned whatever it says, since the return
        // is already committed.
        showPrintFailure(services.prompter,
                         PrintReturnReceipt(services.dm, settings, services.localClock,
                                            services.devices,
                                            ReturnReceiptTexts::of(services.context,
                                                                   outcome.returnNumber)));
        return true;
    }
    // A Refused outcome carries an empty message, so a fixed text is shown. NotReturnable and
    // Failed carry their own message.
    if (outcome.result == ReturnResult::Refused)
        services.prompter.show(QStringLiteral("出现错误!"));
    else
        services.prompter.ask(outcome.message, kApplicationTitle, PromptButtons::Ok,
                              PromptIcon::Error);
    // false is handed back to the refund window's confirm.
    runStoreCommand(services.dm, services.prompter, [&] { sale.keepSaleOpen(); });
    return false;
}

}  // namespace

void ReturnCommand(SaleEntry &sale, const ReturnServices &services, QWidget *parent)
{
    // This check runs before the right check, so no store query is made while the sale has lines.
    if (sale.hasLines()) {
        services.prompter.show(QStringLiteral("请先完成当前业务"));
        return;
    }
    // A DatabaseError from this query is not caught here and leaves the command.
    if (!HasReturnRight(services.dm, services.context)) {
        services.prompter.show(QStringLiteral("没有权限"));
        return;
    }
    // The refund window gets the total refund and is parented to the return window. true comes
    // back only when it is accepted.
    const auto settle = [&](TBACKSALE &window, const PendingReturn &pending) {
        Tbackpay backpay(services.prompter, pending.totals.refund,
                         [&] { return recordReturn(sale, services, pending); },
                         services.changeDisplay, &window);
        centreWithin(backpay, screenArea(backpay));
        return backpay.exec() == QDialog::Accepted;
    };
    TBACKSALE backsale(services.dm, services.prompter, settle, services.showHelp, parent);
    centreWithin(backsale, screenArea(backsale));
    backsale.exec();
}
