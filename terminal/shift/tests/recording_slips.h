#pragma once

#include "terminal/session/terminal_context.h"
#include "terminal/shift/shift_slips.h"

#include <vector>

// Records which slip was asked for, with the close slip's arguments.
class RecordingSlips final : public ShiftSlips {
public:
    struct CloseSlip {
        QString macid;
        QString posid;
        QDate businessDate;
        QString workid;
        bool operator==(const CloseSlip &) const = default;
    };

    void PrintShiftCloseSlip(const QString &macid, const QString &posid, const QDate &businessDate,
                             const QString &workid) override
    {
        closeSlips.push_back({macid, posid, businessDate, workid});
    }
    // The slip reads the business date from the context, so it must be set by then.
    void PrintOperatorChangeSlip() override
    {
        ++operatorChangeSlips;
        datenoAtOperatorChange = context ? context->dateno : QString();
        workidAtOperatorChange = context ? context->workid : QString();
    }

    const TerminalContext *context = nullptr;
    std::vector<CloseSlip> closeSlips;
    int operatorChangeSlips = 0;
    QString datenoAtOperatorChange;
    QString workidAtOperatorChange;
};
