#include "pagecast/run/address_space.h"
#include "pagecast/run/console_run.h"
#include "pagecast/run/line_sink.h"
#include "pagecast/run/watchdog.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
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
    pagecast::capAddressSpace(pagecast::kAddressSpaceBytes);
#ifdef SIGPIPE
    // A caller that stops reading must not turn the exit status into a signal.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    pagecast::StreamLineSink out(stdout);
    pagecast::StreamLineSink debugChannel(stderr);
    const pagecast::Watchdog watchdog(out, watchdogDelay(), [] { std::_Exit(0); });
    try {
        // Taken before the application object, which strips arguments it thinks are its own.
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        const QCoreApplication app(argc, argv);
        pagecast::runConsole(QCoreApplication::applicationFilePath(), arguments, QCoreApplication::applicationDirPath(),
                             out, debugChannel);
    } catch (...) {
        // The caller reads the lines; the status is always 0.
    }
    return 0;
}
