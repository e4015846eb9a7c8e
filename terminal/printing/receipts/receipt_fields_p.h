#pragma once

#include "common/money/currency.h"
#include "terminal/printing/printer_job.h"
#include "terminal/printing/receipts/receipt_item.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

// What the sales and return receipts print alike. Widths count GBK bytes.
namespace receipts {

inline const QString kFontFamily = QStringLiteral("宋体");
constexpr int kFontSize = 9;
// The title's distance below the store id, over the id's line height.
constexpr int kTitleGap = 10;
// The space between drawn body lines, over the line height.
constexpr int kLineGap = 3;
constexpr PaperSize kPaper{600, 2560};
inline const QByteArray kRawRule(32, '-');
inline const QByteArray kLineEnd("\r\n");

QByteArray bytes(QStringView text);

// Amounts print as currency values in a picture pattern ("0.0", "0.00").
QString patterned(Currency value, QStringView pattern);
QString patterned(double value, QStringView pattern);

// Accumulated as the store's doubles, as the rows are.
double lineTotal(const std::vector<ReceiptItem> &items);

QByteArray centred(const QString &text, int width);

// A text output's field width: blanks before, a longer text whole.
QByteArray field(const QString &text, int width);

// The workstation's short date and the time of day.
QByteArray printedDate(const QDateTime &at);
QByteArray printedTime(const QDateTime &at);

}  // namespace receipts
