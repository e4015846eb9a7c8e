#pragma once

#include <QSortFilterProxyModel>
#include <QString>

// The partner list narrowed to the rows whose code, name, telephone or mobile number contains
// the search text, ignoring case; an empty text shows every row. The text is matched as typed:
// none of its characters is a wildcard or can change what is compared.
class PartnerFilter final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void setSearchText(const QString &text);
    const QString &searchText() const { return text_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString text_;
};
