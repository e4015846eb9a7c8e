/*
 * Carries out the working sale's commands: starting, resuming, reloading and cancelling a sale,
 * switching entry mode, and adding or removing a member. Each command changes SaleEntryState and
 * then pushes the result to the SaleWindow. Lines are read again from the store into a snapshot
 * that lines_ owns and the window only points to. A failure of NextSaleNumber comes back as a
 * message, not an exception.
 */
#include "terminal/sale/sale_entry.h"

#include "common/money/number_format.h"
#include "terminal/members/member_state.h"
#include "terminal/members/member_window.h"
#include "terminal/sale/sale_items.h"
#include "terminal/sale/sale_line.h"
#include "terminal/sale/sale_number.h"
#include "terminal/sale/sale_window.h"
#include "terminal/session/prompter.h"

#include <QStandardItemModel>

#include <algorithm>

namespace {

const QString kPlainCustomer = QStringLiteral("普通");

// Sums the column whose header is "je", ignoring case; if several match, the last one wins. With
// no such column the total is 0. For example, rows with je 2.5 and 3 give 5.5.
double amountTotal(const QStandardItemModel &lines)
{
    int column = -1;
    for (int c = 0; c < lines.columnCount(); ++c) {
        if (lines.headerData(c, Qt::Horizontal).toString().compare(QStringLiteral("je"),
                                                                   Qt::CaseInsensitive) == 0)
            column = c;
    }
    double total = 0;
    // The column test in the loop condition skips every row when no je column was found.
    for (int row = 0; column >= 0 && row < lines.rowCount(); ++row)
        total += lines.index(row, column).data().toDouble();
    return total;
}

}  // namespace

SaleEntry::SaleEntry(QString programFolder, SaleWindow &window, const SaleEntryServices &services)
    : dm_(services.dm)
    , context_(services.context)
    , prompter_(services.prompter)
    , localClock_(services.localClock)
    , itemPicker_(services.itemPicker)
    , partnerPicker_(services.partnerPicker)
    , memberWindow_(services.memberWindow)
    , programFolder_(std::move(programFolder))
    , window_(window)
    , lineIds_(services.localClock)
{
}

// The grid lets go of the lines by itself when they are destroyed.
SaleEntry::~SaleEntry() = default;

std::optional<QString> SaleEntry::startNewSale()
{
    QString error;
    const std::optional<QString> number = NextSaleNumber(programFolder_, &error);
    // On failure neither the state nor the window has been touched; the caller gets the message.
    if (!number)
        return error;
    state_.saleNumber = *number;
    window_.showSaleNumber(*number);
    reloadLines();
    return std::nullopt;
}

void SaleEntry::resumeSale(const QString &number)
{
    state_.saleNumber = number;
    window_.showSaleNumber(number);
    reloadLines();
}

void SaleEntry::reloadLines()
{
    reloadLinesAt(0);
}

// The grid stands on the given line, or on the last when there are fewer.
void SaleEntry::reloadLinesAt(int line)
{
    std::unique_ptr<QStandardItemModel> lines = loadSaleItems(dm_, state_.saleNumber);
    // The new snapshot is handed to the window before the old one is released by the move, so the
    // window never points at a freed model.
    window_.showSaleLines(lines.get());
    lines_ = std::move(lines);
    window_.showCurrentLine(std::min(line, lines_->rowCount() - 1));
    window_.showTotal(formatGeneral(amountTotal(*lines_)));
}

void SaleEntry::closeLines()
{
    // The window lets go of the model before it is destroyed.
    window_.showSaleLines(nullptr);
    lines_.reset();
}

bool SaleEntry::hasLines() const
{
    return lines_ && lines_->rowCount() > 0;
}

void SaleEntry::resetMemberAndEntryMode()
{
    state_.member = MemberState();
    window_.setMemberConfirmed(false);
    window_.showMemberLabels(RefreshMemberLabels(state_.member));
    window_.showMemberStatus(kPlainCustomer);
    state_.multiItem = false;
    window_.showEntryMode(QStringLiteral("单件"));
}

void SaleEntry::cancelSale()
{
    // An empty sale has nothing to cancel and asks no question.
    if (!hasLines())
        return;
    if (prompter_.ask(QStringLiteral("是否取消本次交易？"), QStringLiteral("提示"),
                      PromptButtons::YesNo, PromptIcon::Question)
        != PromptAnswer::Yes)
        return;
    // Deletes the stored lines first. If no new number can be had, the message is shown, no lines
    // are shown, and the old number stays in the state.
    deleteSaleLines(dm_, state_.saleNumber);
    window_.focusItemCode();
    window_.clearEdit3();
    removeMember();
    closeLines();
    if (const std::optional<QString> error = startNewSale())
        prompter_.show(*error);
}

void SaleEntry::toggleEntryMode()
{
    state_.multiItem = !state_.multiItem;
    window_.showEntryMode(state_.multiItem ? QStringLiteral(" 多件") : QStringLiteral("单件"));
}

void SaleEntry::memberCommand()
{
    // A member can be added or removed only while the sale has no lines.
    if (hasLines()) {
        prompter_.show(QStringLiteral("请在收款前确认是否会员!"));
        return;
    }
    if (window_.memberConfirmed()) {
        removeMember();
    } else {
        // identifyMember fills state_.member in place; the labels are refreshed whether or not it
        // confirmed one.
        if (memberWindow_.identifyMember(state_.member))
            window_.setMemberConfirmed(true);
        window_.showMemberLabels(RefreshMemberLabels(state_.member));
    }
    window_.focusItemCode();
}

void SaleEntry::removeMember()
{
    window_.setMemberConfirmed(false);
    window_.showMemberStatus(kPlainCustomer);
    // Only the identified flag is cleared here, while resetMemberAndEntryMode replaces the whole
    // MemberState.
    state_.member.identified = false;
    window_.showMemberLabels(RefreshMemberLabels(state_.member));
    // The current item loses its member discount along with the member.
    state_.item.memberDiscount = Currency();
}

std::optional<QString> SaleEntry::startNextSale()
{
    removeMember();
    closeLines();
    const std::optional<QString> error = startNewSale();
    window_.clearEdit3();
    window_.focusItemCode();
    // Overrides the total that reloadLines formatted, and only when a new number was had.
    if (!error)
        window_.showTotal(QStringLiteral("0.0"));
    return error;
}

void SaleEntry::keepSaleOpen()
{
    window_.setMemberConfirmed(false);
    state_.item.memberDiscount = Currency();
    reloadLines();
    window_.focusItemCode();
}
