#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QStandardItemModel;
class Tdm;
struct Statement;

// The store reads of the sales windows, as snapshots. Each throws DatabaseError.

// The shift codes of the store's shift plan, in the order the store answers them.
QStringList readShiftCodes(Tdm &dm, const QString &macid);

// Which terminal, shift and day a sales window shows; the day as short date text.
struct ShiftDay {
    QString macid;
    QString posid;
    QString workid;
    QString date;
};

// The terminal's sale and return lines of the shift and day, in the detail window's columns.
std::unique_ptr<QStandardItemModel> readSalesDetail(Tdm &dm, const ShiftDay &shift);

// The id of the shift's document that day, as text; empty when the day has no record.
QString readShiftDocument(Tdm &dm, const ShiftDay &shift);

// The document's item totals read by kShiftSalesByItem or kShiftReturnsByItem, in the summary
// window's columns; an empty id finds none.
std::unique_ptr<QStandardItemModel> readShiftItems(Tdm &dm, const Statement &statement,
                                                   const QString &documentId);
