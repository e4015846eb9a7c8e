/*
 * Keeps written bytes in memory and pushes them to a non-blocking descriptor on flush. After one
 * failed flush the output stays failed until it is closed.
 */
#include "terminal/printing/file_text_output.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>

std::unique_ptr<TextOutput> FileTextOutput::open(const QString &path, bool isDevice, QString *error,
                                                 int stallTimeoutMs)
{
    // Non-blocking so that writeWithin can give up after the stall time instead of hanging.
    // Without O_CREAT, a missing device fails to open rather than becoming a new file.
    int flags = O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    if (!isDevice)
        flags |= O_CREAT | O_TRUNC;
    UniqueFd fd(::open(QFile::encodeName(path).constData(), flags, 0666));
    if (!fd.valid()) {
        if (error)
            *error = systemErrorText(errno);
        return nullptr;
    }
    return std::unique_ptr<TextOutput>(new FileTextOutput(std::move(fd), stallTimeoutMs));
}

FileTextOutput::~FileTextOutput()
{
    close(nullptr);
}

bool FileTextOutput::write(QByteArrayView bytes, QString *error)
{
    if (!fd_.valid()) {
        if (error)
            *error = QStringLiteral("输出已关闭");
        return false;
    }
    // Writing only buffers, so it cannot fail while the descriptor is open.
    pending_.append(bytes.data(), bytes.size());
    return true;
}

bool FileTextOutput::flush(QString *error)
{
    if (!fd_.valid())
        return pending_.isEmpty();
    // A printout that failed stays failed: its rest is dropped rather than waited for again.
    if (failed_) {
        if (error)
            *error = QStringLiteral("设备没有响应");
        return false;
    }
    while (!pending_.isEmpty()) {
        const qint64 written = writeWithin(fd_.get(), pending_, stallTimeoutMs_, error);
        // Each writeWithin call gets a fresh timeout, so a partial write just loops again. Failure
        // comes only when a whole timeout passes with 0 bytes taken, or on an error whose reason
        // writeWithin has already set.
        if (written <= 0) {
            if (written == 0 && error)
                *error = QStringLiteral("设备没有响应");
            failed_ = true;
            pending_.clear();
            return false;
        }
        pending_.remove(0, written);
    }
    return true;
}

bool FileTextOutput::close(QString *error)
{
    if (!fd_.valid())
        return true;
    const bool flushed = flush(error);
    pending_.clear();
    // errno is read at once, before anything else can change it.
    const int closeErrno = fd_.reset() ? 0 : errno;
    // A close error is reported only when the flush succeeded, so the flush's reason is not
    // overwritten.
    if (flushed && closeErrno != 0) {
        if (error)
            *error = systemErrorText(closeErrno);
        return false;
    }
    return flushed;
}
