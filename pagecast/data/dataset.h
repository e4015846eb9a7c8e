#pragma once

#include "pagecast/expr/value.h"

#include <QHash>
#include <QString>

#include <vector>

namespace pagecast {

// A query's whole result, held in memory so the engine can run twice (page totals).
struct Dataset {
    QString name;
    QHash<QString, int> columns;  // lower-case column name -> index
    std::vector<std::vector<Value>> rows;
    std::int64_t bytes = 0;  // what the rows hold, reckoned generously

    // Raises ReportError("EDatabaseError") for a column the result does not have.
    int columnIndex(const QString &column) const;
    // The row index clamps into the result, as a cursor at Eof still reads the last row.
    Value cell(int row, int column) const;
};

}  // namespace pagecast
