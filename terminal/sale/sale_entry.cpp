#include "terminal/sale/sale_entry.h"

#include "common/money/number_format.h"
#include "terminal/members/member_state.h"
#include "terminal/sale/sale_items.h"
#include "terminal/sale/sale_number.h"
#include "terminal/sale/sale_window.h"

#include <QStandardItemModel>

namespace {

double amountTotal(const QStandardItemModel &lines)
{
    int column = -1;
    for (int c = 0; c < lines.columnCount(); ++c) {
        if (lines.headerData(c, Qt::Horizontal).toString().compare(QStringLiteral("je"),
                                                                   Qt::CaseInsensitive) == 0)
            column = c;
    }
    double total = 0;
    for (int row = 0; column >= 0 && row < lines.rowCount(); ++row)
        total += lines.index(row, column).data().toDouble();
    return total;
}

}  // namespace

SaleEntry::SaleEntry(Tdm &dm, QString programFolder, const Clock &localClock, SaleWindow &window)
    : dm_(dm)
    , programFolder_(std::move(programFolder))
    , window_(window)
    , lineIds_(localClock)
{
}

// The grid lets go of the lines by itself when they are destroyed.
SaleEntry::~SaleEntry() = default;

std::optional<QString> SaleEntry::startNewSale()
{
    QString error;
    const std::optional<QString> number = NextSaleNumber(programFolder_, &error);
    if (!number)
        return error;
    state_.saleNumber = *number;
    window_.showSaleNumber(*number);
    reloadLines();
    return std::nullopt;
}

void SaleEntry::reloadLines()
{
    std::unique_ptr<QStandardItemModel> lines = loadSaleItems(dm_, state_.saleNumber);
    window_.showSaleLines(lines.get());
    lines_ = std::move(lines);
    window_.showTotal(formatGeneral(amountTotal(*lines_)));
}

void SaleEntry::closeLines()
{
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
    window_.showMemberStatus(QStringLiteral("普通"));
    state_.multiItem = false;
    window_.showEntryMode(QStringLiteral("单件"));
}
