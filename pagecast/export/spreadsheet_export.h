#pragma once

#include "pagecast/model/prepared_report.h"

#include <QByteArray>
#include <QString>

namespace pagecast {

// The text objects of all pages laid on one grid, as tab-separated GBK text.
QByteArray spreadsheetText(const PreparedReport &report);

// Writes outputFolder/baseName.xls and answers its name without folder.
// Throws RunError when the file cannot be created.
QString exportSpreadsheet(const PreparedReport &report, const QString &outputFolder, const QString &baseName);

}  // namespace pagecast
