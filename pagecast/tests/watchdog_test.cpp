/*
 * Tests the Watchdog. It writes an announcement line as soon as it is built. If its time runs out,
 * it writes a timeout line and calls the given callback. Destroying it first ends it with only the
 * announcement.
 */
#include "pagecast/run/watchdog.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace pagecast {
namespace {

// Lines may arrive from the watchdog's thread while the test reads them, so both members lock.
class RecordingSink : public LineSink {
public:
    void line(const QString &text) override
    {
        const std::lock_guard lock(mutex_);
        lines_ << text;
    }
    QStringList lines()
    {
        const std::lock_guard lock(mutex_);
        return lines_;
    }

private:
    std::mutex mutex_;
    QStringList lines_;
};

TEST(Watchdog, AnnouncesItselfThenReportsTheTimeoutAndEndsTheRun)
{
    RecordingSink sink;
    std::atomic<bool> expired = false;
    {
        const Watchdog watchdog(sink, std::chrono::milliseconds(20), [&expired] { expired = true; });
        // Waits up to 500 * 10 ms = 5 s for a 20 ms timeout; the flag ends the wait early.
        for (int i = 0; i < 500 && !expired; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(expired);
    EXPECT_EQ(sink.lines(), (QStringList{QStringLiteral("线程定时"), QStringLiteral("超时强制退出")}));
}

TEST(Watchdog, ARunThatEndsInTimeStopsItQuietly)
{
    RecordingSink sink;
    std::atomic<bool> expired = false;
    {
        // 30 s is never reached: the scope ends after about 20 ms, and the destructor must stop
        // the watchdog without a timeout line.
        const Watchdog watchdog(sink, std::chrono::seconds(30), [&expired] { expired = true; });
        // The announcement must already be there when the constructor returns.
        EXPECT_EQ(sink.lines(), QStringList{QStringLiteral("线程定时")}) << "announced before the run goes on";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(expired);
    EXPECT_EQ(sink.lines(), QStringList{QStringLiteral("线程定时")});
}

}  // namespace
}  // namespace pagecast
