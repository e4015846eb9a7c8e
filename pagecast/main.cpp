#include "pagecast/run/console_run.h"
#include "pagecast/run/line_sink.h"
#include "pagecast/run/watchdog.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// Tests shorten the watchdog's wait; a web server never sets this.
std::chrono::milliseconds watchdogDelay()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("PAGECAST_WATCHDOG_MS", &ok);
    return ok && ms >= 0 ? std::chrono::milliseconds(ms) : pagecast::Watchdog::kDelay;
}

}  // namespace

int main(int argc, char *argv[])
{
    pagecast::StreamLineSink out(stdout);
    pagecast::StreamLineSink debugChannel(stderr);
    const pagecast::Watchdog watchdog(out, watchdogDelay(), [] { std::_Exit(0); });
    try {
        const QCoreApplication app(argc, argv);
        pagecast::runConsole(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1),
                             QCoreApplication::applicationDirPath(), out, debugChannel);
    } catch (...) {
        // The caller reads the lines; the status is always 0.
    }
    return 0;
}
