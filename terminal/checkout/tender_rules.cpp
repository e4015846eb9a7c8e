/*
 * Turns the payment window's four entries into a tender and decides whether that tender may be
 * settled. OpenTender seeds a TenderState from the sale's totals. RecalcTender reads the entries
 * into a copy and replaces the state only when every entry reads and nothing is over-collected.
 * SettleRefusal then checks the last accepted tender before a commit. Every comparison uses
 * Currency on the already 0.1-rounded FDue, so the rules and the labels count the same amount due.
 */
#include "terminal/checkout/tender_rules.h"

#include "common/money/number_format.h"
#include "terminal/checkout/payment_totals.h"

namespace {

// Marks an entry that did not parse. Because it is compared by value, an entry typed as -1 is
// refused in the same way.
const Currency kUnreadable = Currency::fromInteger(-1);
// The text all three labels start from, and the side of change/owed that carries nothing.
const QString kNothing = QStringLiteral("0.00");

// The amount due as the rules count it: exactly its 0.1-rounded value.
Currency dueOf(const Tender &tender)
{
    return Currency::fromDouble(tender.FDue);
}

QString tenthsText(Currency amount)
{
    // Rounds to one decimal, then shows two digits: a surplus of 2.46 shows as "2.50".
    return formatFixed(amount.roundedTo(1), 2);
}

}  // namespace

Currency ReadTenderEntry(QStringView text)
{
    // Any text that Currency::parse rejects yields the -1 marker instead of an empty optional.
    return Currency::parse(text).value_or(kUnreadable);
}

double RoundToTenth(double amount)
{
    // Goes through Currency so ties round the way currency values do, e.g. 12.34 becomes 12.3.
    return Currency::fromDouble(amount).roundedTo(1).toDouble();
}

TenderState OpenTender(const SaleTotals &totals)
{
    TenderState state;
    Tender &tender = state.tender;
    // The store's sums are rounded here once; dueOf later reads FDue exactly as it is.
    tender.FDue = RoundToTenth(totals.amount);
    tender.FLineDiscount = RoundToTenth(totals.lineDiscount);
    tender.FQuantity = totals.quantity.toDouble();
    tender.FCost = totals.cost.toDouble();
    state.due = formatGeneral(tender.FDue);
    state.discount = formatGeneral(tender.FLineDiscount);
    tender.received = kNothing;
    tender.change = kNothing;
    tender.owed = kNothing;
    // The sign of the due picks the label. A due of 12.3 shows wholly as owed. A due of -4 shows 4
    // as change, and received stays "0.00".
    if (tender.FDue > 0)
        tender.owed = state.due;
    else if (tender.FDue < 0)
        tender.change = formatGeneral(-tender.FDue);
    return state;
}

std::optional<TenderRefusal> RecalcTender(TenderState &state, const TenderEntries &entries)
{
    // Works on a copy so any refusal below returns before state is touched.
    Tender next = state.tender;
    next.FCash = ReadTenderEntry(entries.cash);
    next.FStoredValue = ReadTenderEntry(entries.storedValue);
    next.FBankCard = ReadTenderEntry(entries.bankCard);
    next.FDiscount = ReadTenderEntry(entries.discount);
    // An unreadable discount would otherwise count as a surcharge of 1.
    for (const Currency amount : {next.FCash, next.FStoredValue, next.FBankCard, next.FDiscount}) {
        if (amount == kUnreadable)
            return TenderRefusal{QStringLiteral("需要输入金额!")};
    }
    if (OverCollects(next))
        return TenderRefusal{QStringLiteral("不能超收！")};

    const Currency received = next.FCash + next.FStoredValue + next.FBankCard;
    next.received = formatFixed(received, 2);
    // Example: due 100, cash 60, stored value 10, card 25 and discount 7.5 give received 95 and a
    // surplus of 2.5. That shows change "2.50" and owed "0.00".
    const Currency surplus = received - dueOf(next) + next.FDiscount;
    if (surplus >= Currency()) {
        next.change = tenthsText(surplus);
        next.owed = kNothing;
    } else {
        next.owed = tenthsText(-surplus);
        next.change = kNothing;
    }
    // Without a discount of its own the label goes back to the lines' discount rather than
    // keep one that no longer applies.
    state.discount = next.FDiscount > Currency() ? tenthsText(next.FDiscount)
                                                 : formatGeneral(next.FLineDiscount);
    state.tender = next;
    return std::nullopt;
}

bool OverCollects(const Tender &tender)
{
    const Currency balance =
        dueOf(tender) - (tender.FCash + tender.FStoredValue + tender.FBankCard + tender.FDiscount);
    // Cash alone may exceed the due and come back as change. Due 100 with cash 120 passes, but a
    // bank card of 110 is refused.
    return balance < Currency()
        && (tender.FBankCard > Currency() || tender.FStoredValue > Currency());
}

std::optional<TenderRefusal> SettleRefusal(const Tender &tender, bool memberIdentified)
{
    if (OverCollects(tender))
        return TenderRefusal{QStringLiteral("不能超收！")};
    // Reads the owed label as shown; text that does not parse counts as nothing owed.
    if (Currency::parse(tender.owed).value_or(Currency()) > Currency())
        return TenderRefusal{QStringLiteral("尚有欠款，不能进行交易！"), true};
    // A discount needs an amount due to be a share of.
    if (tender.FDiscount > Currency() && dueOf(tender) == Currency())
        return TenderRefusal{QStringLiteral("应收金额为0，不能优惠！"), true};
    // The debit would address no card.
    if (tender.FStoredValue > Currency() && !memberIdentified)
        return TenderRefusal{QStringLiteral("请先确认会员，再用储值卡付款！"), true};
    // Nothing refused: the tender may go to CommitSale.
    return std::nullopt;
}
