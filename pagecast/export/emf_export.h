#pragma once

#include "pagecast/model/prepared_report.h"

#include <QString>

namespace pagecast {

// Writes page n as outputFolder/n_baseName.emf (n from 1), packed when `compress`.
// Answers the number of files written; throws RunError when a file cannot be written.
int exportPages(const PreparedReport &report, const QString &outputFolder, const QString &baseName,
                bool compress);

}  // namespace pagecast
