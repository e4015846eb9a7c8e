/*
 * Puts an item into the sale. EnterItemCode looks up the code typed in the item entry and falls
 * back to the item picker for unknown codes. It then either posts a one-piece line at once or, in
 * multi-item mode, moves to the quantity entry, where AddSaleLine later posts the line.
 * state_.item carries the found item between these steps, and itemPending tells whether one is
 * waiting. composeLine turns the item and quantity into the line that is posted under a new line
 * id.
 */
#include "terminal/sale/sale_entry.h"

#include "terminal/sale/item_lookup.h"
#include "terminal/sale/item_picker.h"
#include "terminal/sale/sale_line.h"
#include "terminal/sale/sale_window.h"
#include "terminal/session/clock.h"
#include "terminal/session/database_error.h"
#include "terminal/session/prompter.h"
#include "terminal/session/terminal_context.h"

#include <QStandardItemModel>

namespace {

// A quantity text this long is never taken: it guards against a barcode scanned into the
// quantity entry.
constexpr int kLongestQuantityText = 3;

const QString kPromotionMark = QStringLiteral("促销");

// The quantity text read as a whole number, 0 when it is not one ("1.5" is not).
qint64 wholeQuantity(const QString &text)
{
    bool whole = false;
    const qint64 value = text.toLongLong(&whole);
    return whole ? value : 0;
}

}  // namespace

int SaleEntry::lookUp(const QString &code)
{
    // The discount is the item's own: one looked up and never posted must not pass its
    // discount on to the next.
    state_.item.memberDiscount = Currency();
    ItemLookup lookup(dm_, context_, localClock_);
    // In wholesale, only the trading partner's agreed prices are searched.
    if (state_.wholesale)
        return lookup.FindPartnerItem(code, state_.partnerId, state_.item);
    return lookup.FindStoreItem(code, state_.member.identified, state_.item);
}

void SaleEntry::EnterItemCode()
{
    if (window_.itemCode().isEmpty())
        return;
    // Repeats while the picker supplies codes: each chosen barcode is written back into the item
    // entry and looked up again, so a chosen item that is refused for stock is reported like a
    // typed one.
    for (;;) {
        const QString code = window_.itemCode();
        const int result = lookUp(code);
        // A refused code stays for the cashier to read, selected, so that the next scan
        // replaces it instead of running on from it.
        if (result == kItemNotStocked) {
            prompter_.show(QStringLiteral("仓库中不存在此商品"));
            state_.item.clearFound();
            window_.selectItemCode();
            return;
        }
        if (result == kItemShortOfStock) {
            prompter_.show(QStringLiteral("输入的商品库存不足! ") + state_.item.barcode);
            state_.item.clearFound();
            window_.selectItemCode();
            return;
        }
        if (result == kItemUnknown) {
            state_.item.clearFound();
            const std::optional<QString> chosen = itemPicker_.chooseItem(code);
            if (!chosen) {
                window_.selectItemCode();
                return;
            }
            window_.setItemCode(*chosen);
            continue;
        }
        break;
    }
    // In multi-item mode the item waits in state_.item for a typed quantity. Otherwise it is
    // posted at once with quantity 1, and its goods id is cleared so that no item stays pending.
    if (state_.multiItem) {
        window_.focusQuantity();
        window_.startQuantityAutoCommit();
    } else {
        if (window_.itemCode().trimmed().isEmpty())
            return;
        window_.setQuantity(QStringLiteral("1"));
        AddSaleLine();
        state_.item.goodsId.clear();
    }
    // Runs in both modes, so in multi-item mode the quantity entry starts empty.
    window_.selectItemCode();
    window_.clearEdit3();
    window_.clearEdit4();
    window_.setQuantity(QString());
}

bool SaleEntry::itemPending() const
{
    return !state_.item.goodsId.isEmpty() && !state_.item.barcode.isEmpty();
}

void SaleEntry::AddSaleLine()
{
    // Posts nothing unless a lookup found an item and no post has cleared its barcode since.
    if (!itemPending())
        return;
    const QString quantityText = window_.quantity();
    const std::optional<Currency> quantity = Currency::parse(quantityText);
    if (!quantity) {
        prompter_.show(QStringLiteral("请输入数量"));
        return;
    }
    // A negative quantity is ignored without a message; zero passes.
    if (*quantity < Currency())
        return;
    // At most three characters: "999" is taken, "12.5" is not.
    if (quantityText.trimmed().size() > kLongestQuantityText)
        return;

    try {
        // After a post the barcode and discount are cleared, so a second commit posts nothing. The
        // reload runs at the old row count. On failure the entries keep their text.
        postNewSaleLine(dm_, lineIds_, composeLine(*quantity, quantityText));
        window_.stopQuantityAutoCommit();
        state_.item.barcode.clear();
        state_.item.memberDiscount = Currency();
        reloadLinesAt(lines_ ? lines_->rowCount() : 0);
    } catch (const DatabaseError &error) {
        // Emptying the entries would tell the cashier the line is in the sale.
        prompter_.ask(QStringLiteral("商品没有加入本次交易: ") + error.message, kApplicationTitle,
                      PromptButtons::Ok, PromptIcon::Error);
        return;
    }
    window_.setItemCode(QString());
    window_.focusItemCode();
    window_.clearEdit3();
    window_.clearEdit4();
    window_.setQuantity(QString());
}

SaleLine SaleEntry::composeLine(Currency quantity, const QString &quantityText)
{
    const CurrentItem &item = state_.item;
    Currency volumePrice;
    // A volume price is looked up only for more than one piece, and never in wholesale.
    if (quantity > Currency::fromInteger(1) && !state_.wholesale)
        volumePrice = ItemLookup(dm_, context_, localClock_)
                          .FindGroupPrice(item.goodsId, item.barcode, quantity);

    SaleLine line;
    line.spcode = item.barcode;
    line.spname = item.name;
    line.unit = item.unit;
    line.cb = item.cost;
    // The volume price is used only when it is above 0 and below the item price: 10.00 with a
    // volume price of 9.00 gives 9.00, and a volume price of 0 keeps 10.00.
    line.dj = item.price > volumePrice && volumePrice > Currency() ? volumePrice : item.price;
    line.je = quantity * line.dj;
    line.sl = quantity;
    // The discount counts whole quantities only: "3" with a discount of 1.50 gives 4.50, while
    // "1.5" gives no discount.
    line.zk = Currency::fromInteger(wholeQuantity(quantityText)) * item.memberDiscount;
    line.zkje = line.zk;
    line.POSID = context_.posid;
    line.macid = context_.macid;
    line.sfcx = item.promotionMark == kPromotionMark ? QStringLiteral("是") : QStringLiteral("否");
    line.saleid = state_.saleNumber;
    line.sj = localClock_.now();
    line.trtype = 0;
    line.opid = context_.operatorId;
    line.goodid = item.goodsId;
    return line;
}
