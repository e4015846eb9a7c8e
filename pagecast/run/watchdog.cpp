#include "pagecast/run/watchdog.h"

namespace pagecast {

Watchdog::Watchdog(LineSink &out, std::chrono::milliseconds delay, std::function<void()> expire)
{
    // Announced before the thread runs, so it stands among the first lines on a busy machine
    // too: a caller may stop reading at "FINISH.".
    out.line(QStringLiteral("线程定时"));
    thread_ = std::jthread([this, &out, delay, expire = std::move(expire)](std::stop_token stop) {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, stop, delay, [] { return false; }) || stop.stop_requested())
            return;
        out.line(QStringLiteral("超时强制退出"));
        expire();
    });
}

Watchdog::~Watchdog()
{
    thread_.request_stop();
}

}  // namespace pagecast
