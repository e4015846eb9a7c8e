#pragma once

#include "pagecast/layout/report_layout.h"

#include <QString>

namespace pagecast {

// "pagesize" of section "config" in MarvestaAppServ.ini beside the program; "1" when absent.
QString readPageSizeSetting(const QString &programFolder);

// For a first page tagged 99: "1" -> 93.1 mm, "2" -> 13.965 mm, "3" -> 27.93 mm, each making
// the paper a custom size (256); any other setting leaves the page as it is.
void applyPageHeightSetting(ReportPage &page, const QString &setting);

}  // namespace pagecast
