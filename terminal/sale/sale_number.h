#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The next sale number from the counter "printid" in Link.ini, written back before it is used,
// at least ten digits. Nothing when the counter cannot be written; the message names the file.
std::optional<QString> NextSaleNumber(const QString &programFolder, QString *error = nullptr);

// A line id: the year followed by the millisecond of the year.
QString NewLineId(const QDateTime &at);
