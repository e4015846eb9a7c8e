#pragma once

#include "common/money/currency.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class Tdm;

// A row of the sale being returned: what was sold, and what the cashier returns of it.
struct ReturnLine {
    // The sold row of m_sales_d
    QString id;
    QVariant goodid;
    QString spcode;
    QString spname;
    QString unit;
    Currency sl;
    Currency dj;
    Currency backnum;  // still returnable
    Currency cb;

    // The return, as writeReturnLine accepted it; a quantity of 0 returns nothing of the row.
    Currency quantity;
    Currency price;
    Currency refund;
};

// The sold rows of the receipt number, in the order the store answers them, each ready to
// return at its sold unit price. None for a text that cannot be a receipt number, which is
// never sent. Throws DatabaseError when the store refuses the read.
std::vector<ReturnLine> loadReturnedSale(Tdm &dm, const QString &receiptNumber);

// The ten texts of the line's row in the return grid, numbered from 1.
QStringList returnGridRow(const ReturnLine &line, int number);
