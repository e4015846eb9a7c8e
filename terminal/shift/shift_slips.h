#pragma once

#include <QDate>
#include <QString>

// The two slips the shift prints; the printing side supplies them.
class ShiftSlips {
public:
    virtual ~ShiftSlips() = default;
    virtual void PrintShiftCloseSlip(const QString &macid, const QString &posid,
                                     const QDate &businessDate, const QString &workid) = 0;
    // Reads macid, posid, workid and dateno from the working context.
    virtual void PrintOperatorChangeSlip() = 0;
};
