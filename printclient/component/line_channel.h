#pragma once

#include <QString>

// Where `linewrite` sends its lines: the file or line-printer device named by
// TICKETPRINT_LINEFILE, opened for appending for each line and closed again. GBK text and
// CR LF, as receipt printers take them.
namespace ticketprint {

inline constexpr char kLineFileVariable[] = "TICKETPRINT_LINEFILE";

// Empty on success, else why the line was not written (no channel set, or the write failed).
QString writeLine(const QString &text);

}  // namespace ticketprint
