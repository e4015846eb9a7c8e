#pragma once

#include <QString>

#include <optional>

// The next sale number from the counter "printid" in Link.ini, written back before it is used,
// at least ten digits. Nothing when no new number can be had: the counter cannot be read or
// written, holds something other than a count, or cannot count on; the message names the file
// and the key.
std::optional<QString> NextSaleNumber(const QString &programFolder, QString *error = nullptr);
