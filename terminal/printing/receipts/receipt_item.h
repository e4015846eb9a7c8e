#pragma once

#include <QString>

// One detail row of a committed sale or return. The amounts are the store's floating-point
// values.
struct ReceiptItem {
    QString spname;
    QString unit;
    QString spcode;
    double sl = 0;
    double dj = 0;
    double je = 0;
    double zkje = 0;
};
