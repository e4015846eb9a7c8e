/*
 * Switches the working sale between retail and wholesale pricing. Leaving wholesale drops the
 * trading partner and restores the member caption. Entering it asks the partner picker, and only a
 * partner with a non-empty id makes the sale wholesale.
 */
#include "terminal/sale/sale_entry.h"

#include "terminal/sale/partner_picker.h"
#include "terminal/sale/sale_window.h"

namespace {

const QString kRetail = QStringLiteral("零售");

}  // namespace

void SaleEntry::switchPriceMode()
{
    if (state_.wholesale) {
        state_.wholesale = false;
        state_.partnerId.clear();
        state_.partnerName.clear();
        window_.setWholesaleChecked(false);
        window_.showPriceMode(kRetail);
        window_.showCustomerCaption(QStringLiteral("会员"));
        return;
    }
    window_.setWholesaleChecked(true);
    const std::optional<TradingPartner> partner = partnerPicker_.choosePartner();
    // A cancelled picker or a partner without an id falls through to the retail state below.
    if (partner && !partner->id.isEmpty()) {
        state_.partnerId = partner->id;
        state_.partnerName = partner->name;
        window_.showPriceMode(QStringLiteral("批发"));
        window_.showCustomerCaption(QStringLiteral("单位"));
        window_.showCustomerName(partner->name);
        // The flag is set only after the partner and the screen are filled in.
        state_.wholesale = true;
        return;
    }
    state_.wholesale = false;
    state_.partnerId.clear();
    state_.partnerName.clear();
    window_.showPriceMode(kRetail);
    window_.showCustomerName(QString());
    window_.showCustomerCaption(QString());
}
