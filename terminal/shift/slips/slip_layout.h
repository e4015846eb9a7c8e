#pragma once

#include "terminal/printing/print_devices.h"
#include "terminal/shift/slips/day_summary.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

// What a slip says above its amounts.
struct SlipHeader {
    QString macid;
    QString posid;
    QString workid;
    QString operatorName;
    QDateTime printedAt;  // the workstation's local time
};

// A line of a slip: GBK text, then, on amount lines, the amount in a 20-wide field whose
// form differs between the two renderings.
struct SlipLine {
    QByteArray text;
    QString amount;

    bool hasAmount() const { return !amount.isEmpty(); }
};

// "下班汇总": printed when a shift has been closed.
std::vector<SlipLine> ShiftCloseSlipLines(const SlipHeader &header, const DaySummaryAmounts &row);
// "更换操作员": printed when an operator takes over a shift or opens one.
std::vector<SlipLine> OperatorChangeSlipLines(const SlipHeader &header, const DaySummaryAmounts &row);

// Raw rendering: every line ends in CR LF; an amount is right-aligned in 20 and never cut.
QByteArray RawSlipText(const std::vector<SlipLine> &lines);

// Printer rendering: size 9, line k at x 0 and y k * (h + 3), h the height of "汉";
// an amount is the last 20 bytes, right-aligned.
void DrawSlip(PrinterCanvas &canvas, const std::vector<SlipLine> &lines);
