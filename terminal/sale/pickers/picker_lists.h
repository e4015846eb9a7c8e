#pragma once

#include <QString>

#include <memory>

class QStandardItemModel;
class Tdm;

// The lists the two pickers show, as snapshots. Both throw DatabaseError when the store
// refuses the statement.

// The store's items and cases whose barcode, code or initials contain the text; "z" or "Z"
// lists every item of the store.
std::unique_ptr<QStandardItemModel> searchStoreItems(Tdm &dm, const QString &macid,
                                                     const QString &text);

// Every trading partner.
std::unique_ptr<QStandardItemModel> loadTradingPartners(Tdm &dm);
