/*
 * Runs the checkout of the working sale. It opens the payment window and hands it a settle
 * callback that takes the window and a tender. On a successful commit the callback closes the
 * lines, shows the change, prints the receipt when printing is switched on, and starts the next
 * sale. On any other outcome it reports the failure and leaves the sale open. The callback's bool
 * is the result it hands back to the payment window: true after a commit, false otherwise.
 */
#include "terminal/checkout/checkout_command.h"

#include "terminal/checkout/sale_commit.h"
#include "terminal/checkout/tender.h"
#include "terminal/checkout/tpaym.h"
#include "terminal/printing/print_outcome.h"
#include "terminal/printing/print_settings.h"
#include "terminal/printing/print_switch.h"
#include "terminal/printing/receipts/sale_receipt_printing.h"
#include "terminal/sale/sale_entry.h"
#include "terminal/session/prompter.h"
#include "terminal/session/tdm.h"

namespace {

// Told of a commit that did not go through: the sale is still open, nothing of it is recorded.
bool reportNotRecorded(const CheckoutServices &services, SaleEntry &sale, const CommitOutcome &outcome)
{
    // Refused is the result of a stored procedure answer other than accepted, and gets only a
    // fixed message. Failed carries the store's or the exception's message, appended to the fixed
    // text.
    if (outcome.result == CommitResult::Refused)
        services.prompter.show(QStringLiteral("出现错误!"));
    else
        services.prompter.ask(QStringLiteral("本次交易没有记录，请重新结算：") + outcome.message,
                              kApplicationTitle, PromptButtons::Ok, PromptIcon::Error);
    sale.keepSaleOpen();
    return false;
}

}  // namespace

void CheckoutCommand(SaleEntry &sale, const CheckoutServices &services, QWidget *parent)
{
    const auto settle = [&](Tpaym &window, const Tender &tender) {
        const SaleEntryState &state = sale.state();
        const CommitOutcome outcome = CommitSale(services.dm, services.context, state, tender);
        if (outcome.result != CommitResult::Committed)
            return reportNotRecorded(services, sale, outcome);

        sale.closeLines();
        window.showChangePanel(tender.change);
        // A print failure is shown to the cashier but does not undo the commit, and the settle
        // callback still returns true.
        if (services.printSwitch.on()) {
            const PrintSettings settings =
                PrintSettings::of(services.context, services.dm.programFolder());
            showPrintFailure(services.prompter,
                             PrintSaleReceipt(services.dm, settings, services.localClock,
                                              services.devices, state.member.identified,
                                              SaleReceiptTexts::of(services.context,
                                                                   state.saleNumber)));
        }
        // Runs after printing, so the receipt is built from the sale's state before the next sale
        // starts. An error here is only shown; the checkout still counts as done.
        if (const std::optional<QString> error = sale.startNextSale())
            services.prompter.show(*error);
        window.hideChangePanel();
        return true;
    };
    ShowPaymentWindow(services.dm, services.context, sale.state(), sale.hasLines(),
                      services.prompter, settle, parent);
}
