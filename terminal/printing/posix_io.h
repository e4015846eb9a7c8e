#pragma once

#include <QByteArrayView>
#include <QString>

// A file descriptor that closes itself.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd &&other) noexcept : fd_(other.release()) {}
    UniqueFd &operator=(UniqueFd &&other) noexcept
    {
        if (this != &other) {
            reset();
            fd_ = other.release();
        }
        return *this;
    }
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Closes now; false with errno set when the close reported an error.
    bool reset();

private:
    int fd_ = -1;
};

// How long a device may take nothing before it counts as failed.
constexpr int kDeviceStallTimeoutMs = 10000;

// Writes to a non-blocking descriptor until everything is out or timeoutMs has passed.
// Answers the bytes written, or -1 with the reason on an error.
qint64 writeWithin(int fd, QByteArrayView bytes, int timeoutMs, QString *error);

// The system's text for errno.
QString systemErrorText(int errorNumber);
