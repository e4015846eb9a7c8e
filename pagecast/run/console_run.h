#pragma once

#include "pagecast/run/line_sink.h"

#include <QString>
#include <QStringList>

namespace pagecast {

// One request: echoes the arguments, then runs the page-image mode (5 arguments) or the
// spreadsheet mode (6 arguments) under its own error guard. `programFolder` holds
// MarvestaAppServ.ini; `debugChannel` receives the command line and argument count.
void runConsole(const QString &programPath, const QStringList &arguments, const QString &programFolder,
                LineSink &out, LineSink &debugChannel);

}  // namespace pagecast
