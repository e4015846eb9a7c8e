#pragma once

#include <QString>

#include <cstdio>
#include <mutex>

namespace pagecast {

// Where the console's lines go; the watchdog and the main thread share one.
class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void line(const QString &text) = 0;
};

// Whole lines in UTF-8, flushed one by one so that a forced exit loses none.
class StreamLineSink : public LineSink {
public:
    explicit StreamLineSink(std::FILE *stream) : stream_(stream) {}

    void line(const QString &text) override
    {
        const QByteArray bytes = text.toUtf8() + '\n';
        const std::lock_guard lock(mutex_);
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream_);
        std::fflush(stream_);
    }

private:
    std::FILE *stream_;
    std::mutex mutex_;
};

}  // namespace pagecast
