#include "pagecast/run/watchdog.h"

namespace pagecast {

Watchdog::Watchdog(LineSink &out, std::chrono::milliseconds delay, std::function<void()> expire)
    : thread_([this, &out, delay, expire = std::move(expire)](std::stop_token stop) {
          out.line(QStringLiteral("线程定时"));
          std::unique_lock lock(mutex_);
          if (wake_.wait_for(lock, stop, delay, [] { return false; }) || stop.stop_requested())
              return;
          out.line(QStringLiteral("超时强制退出"));
          expire();
      })
{
}

Watchdog::~Watchdog()
{
    thread_.request_stop();
}

}  // namespace pagecast
