/*
 * Commands on the sale line under the cursor: delete it, give it away at no charge, or charge an
 * internal price for it. Each one asks the cashier first, reads the line from lines_ at
 * window_.currentLine(), posts the change, and reloads the lines at the same row. Nothing happens
 * when the sale has no lines or no line is current.
 */
#include "terminal/sale/sale_entry.h"

#include "terminal/sale/sale_line.h"
#include "terminal/sale/sale_window.h"
#include "terminal/session/prompter.h"

#include <QStandardItemModel>

namespace {

const QString kGiftMark = QStringLiteral("赠送");

}  // namespace

void SaleEntry::deleteCurrentLine()
{
    if (!hasLines() || window_.currentLine() < 0)
        return;
    const int line = window_.currentLine();
    // Copied before the question, so the name asked about is the name of the line whose id is then
    // deleted.
    const SaleLine current = saleLineAt(*lines_, line);
    if (prompter_.ask(QStringLiteral("是否删除商品：") + current.spname, QStringLiteral("提示"),
                      PromptButtons::YesNo, PromptIcon::Question)
        != PromptAnswer::Yes)
        return;
    deleteSaleLine(dm_, current.id);
    reloadLinesAt(line);
}

// The same steps as deleteCurrentLine, with a different question and buttons, and
// deleteSaleLineOfGrid for the store.
void SaleEntry::deleteCurrentLineFromGrid()
{
    if (!hasLines() || window_.currentLine() < 0)
        return;
    const int line = window_.currentLine();
    if (prompter_.ask(QStringLiteral("删除此记录吗?"), QStringLiteral("确认"),
                      PromptButtons::OkCancel, PromptIcon::Question)
        != PromptAnswer::Ok)
        return;
    deleteSaleLineOfGrid(dm_, saleLineAt(*lines_, line).id);
    reloadLinesAt(line);
}

// The question of the gift and internal-price commands about the current line.
QString SaleEntry::adjustmentQuestion(const QString &action) const
{
    const int line = window_.currentLine();
    const SaleLine current = saleLineAt(*lines_, line);
    return QStringLiteral("确定对 ") + QString::number(line + 1) + QStringLiteral("行\r\n的:")
        + current.spcode + u'[' + current.spname + u']' + action;
}

void SaleEntry::giveCurrentLineAway()
{
    if (!hasLines() || window_.currentLine() < 0)
        return;
    if (prompter_.ask(adjustmentQuestion(QStringLiteral("进行赠送?")), QString(),
                      PromptButtons::OkCancel, PromptIcon::None)
        != PromptAnswer::Ok)
        return;
    // Price and amount become 0, the promotion field takes kGiftMark, trtype becomes -1 and the
    // name gets a bracketed suffix. The quantity is kept.
    SaleLine gift = saleLineAt(*lines_, window_.currentLine());
    gift.spname += QStringLiteral("[赠送]");
    gift.dj = Currency();
    gift.je = Currency();
    gift.sfcx = kGiftMark;
    gift.trtype = -1;
    postEditOfCurrentLine(gift);
}

void SaleEntry::chargeInternalPrice()
{
    if (!hasLines() || window_.currentLine() < 0)
        return;
    SaleLine line = saleLineAt(*lines_, window_.currentLine());
    if (prompter_.ask(adjustmentQuestion(QStringLiteral(" 使用内部价格计算么?")), QString(),
                      PromptButtons::OkCancel, PromptIcon::None)
        != PromptAnswer::Ok)
        return;
    const std::optional<QString> typed =
        prompter_.input(QStringLiteral("提示"), QStringLiteral("请输入内部价格"), QString());
    if (!typed)
        return;
    // Text that does not parse reads as 0. A price of 0 and a product checkedProduct cannot give
    // are both refused. Three pieces at 2.50 give an amount of 7.50.
    const Currency price = Currency::parse(*typed).value_or(Currency());
    const std::optional<Currency> amount = price.checkedProduct(line.sl);
    if (price == Currency() || !amount) {
        prompter_.show(QStringLiteral("内部价格输入错误"));
        return;
    }
    line.spname += QStringLiteral("[*]");
    line.dj = price;
    line.je = *amount;
    // The promotion field takes the value composeLine writes for a line without a promotion.
    line.sfcx = QStringLiteral("否");
    postEditOfCurrentLine(line);
}

void SaleEntry::postEditOfCurrentLine(const SaleLine &edited)
{
    // The row is read before posting, so the reload puts the cursor back on the edited line.
    const int line = window_.currentLine();
    postEditedSaleLine(dm_, edited, edited.id);
    reloadLinesAt(line);
}
