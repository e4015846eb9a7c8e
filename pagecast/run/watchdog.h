#pragma once

#include "pagecast/run/line_sink.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace pagecast {

// Ends a run that takes too long: announces itself at once, waits, then reports the timeout
// and calls `expire` (which ends the process). Destroying it before then stops it quietly.
class Watchdog {
public:
    Watchdog(LineSink &out, std::chrono::milliseconds delay, std::function<void()> expire);
    ~Watchdog();
    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

    static constexpr std::chrono::milliseconds kDelay{30000};

private:
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::jthread thread_;
};

}  // namespace pagecast
