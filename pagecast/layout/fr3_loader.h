#pragma once

#include "pagecast/layout/report_layout.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace pagecast {

// nullopt when the file is missing, unreadable or not a report layout:
// the caller treats all three alike and raises nothing. A file or a picture in it past the
// request's limits raises ReportError("EOutOfMemory").
std::optional<ReportLayout> loadLayoutFile(const QString &path);
std::optional<ReportLayout> loadLayoutXml(const QByteArray &xml);

}  // namespace pagecast
