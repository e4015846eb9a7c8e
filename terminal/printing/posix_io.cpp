/*
 * Provides POSIX helpers for closing a descriptor, turning errno into text, and a write loop for
 * non-blocking descriptors that waits with poll until a deadline.
 */
#include "terminal/printing/posix_io.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

bool UniqueFd::reset()
{
    if (fd_ < 0)
        return true;
    const int result = ::close(fd_);
    // The descriptor is marked closed even when close fails, so it is never closed twice. errno is
    // left for the caller to read.
    fd_ = -1;
    return result == 0;
}

QString systemErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(std::strerror(errorNumber));
}

qint64 writeWithin(int fd, QByteArrayView bytes, int timeoutMs, QString *error)
{
    const QDeadlineTimer deadline(timeoutMs);
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, size_t(bytes.size() - written));
        if (n > 0) {
            written += n;
            continue;
        }
        // An interrupted write is retried against the same deadline.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            if (error)
                *error = systemErrorText(errno);
            return -1;
        }
        // EAGAIN, or a write that took nothing, waits for writability. Once the deadline passes,
        // the partial count is returned, which is 0 when nothing went out.
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            break;
        pollfd ready{fd, POLLOUT, 0};
        // Both readiness and a poll timeout loop back to the write, which then decides.
        if (::poll(&ready, 1, int(left)) < 0 && errno != EINTR) {
            if (error)
                *error = systemErrorText(errno);
            return -1;
        }
    }
    return written;
}
