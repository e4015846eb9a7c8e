/*
 * Narrows the partner snapshot to the rows where the telephone, code, name or mobile column
 * contains the search text, ignoring case. Each column is found by comparing its horizontal header
 * with the field name on every row check, so a field the model lacks is skipped. setSearchText
 * re-runs the filter only when the text really changes.
 */
#include "terminal/sale/pickers/partner_filter.h"

#include <array>

namespace {

const std::array<QString, 4> kSearchedFields{
    QStringLiteral("contacts_tel"), QStringLiteral("contacts_code"),
    QStringLiteral("contacts_name"), QStringLiteral("contacts_shouji")};

int columnNamed(const QAbstractItemModel &model, const QString &field)
{
    for (int column = 0; column < model.columnCount(); ++column) {
        // Header and field are compared ignoring case; the first match wins, and -1 means the
        // model has no such column.
        if (model.headerData(column, Qt::Horizontal).toString().compare(field, Qt::CaseInsensitive)
            == 0)
            return column;
    }
    return -1;
}

}  // namespace

void PartnerFilter::setSearchText(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    invalidateFilter();
}

bool PartnerFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // An empty text accepts every row without touching the source model.
    if (text_.isEmpty())
        return true;
    const QAbstractItemModel &source = *sourceModel();
    for (const QString &field : kSearchedFields) {
        const int column = columnNamed(source, field);
        if (column >= 0
            && source.index(sourceRow, column, sourceParent)
                   .data()
                   .toString()
                   .contains(text_, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
