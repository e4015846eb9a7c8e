/*
 * Writes a file by way of a temporary sibling. The bytes go in through a retrying write loop, then
 * get mode 0644 and an fsync, and only then does rename put them under the target name.
 * TemporaryFile keeps the errno of the failing step. Its destructor closes and unlinks whatever
 * was not renamed, so a failing path leaves the folder as it was.
 */
#include "printclient/installer/library_file.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace printsetup {

namespace {

constexpr mode_t kLibraryMode = 0644;

QString systemMessage(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A temporary file beside the target, removed unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const QByteArray &target) : path_(target + ".XXXXXX")
    {
        // mkstemp replaces the six X characters of path_ in place, so afterwards path_ names the
        // file it created.
        fd_ = ::mkstemp(path_.data());
        if (fd_ < 0)
            error_ = errno;
        else
            created_ = true;
    }
    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (created_ && !renamed_)
            ::unlink(path_.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    int error() const { return error_; }

    bool write(QByteArrayView bytes)
    {
        const char *at = bytes.data();
        qsizetype left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(fd_, at, size_t(left));
            // A write interrupted by a signal is retried from the same position.
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return fail();
            at += n;
            left -= n;
        }
        return true;
    }

    // Readable by every user's browser host; on disk before it takes the library's name.
    bool finish()
    {
        if (::fchmod(fd_, kLibraryMode) != 0 || ::fsync(fd_) != 0)
            return fail();
        // fd_ is cleared before close so the destructor cannot close it a second time, even when
        // close fails.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 || fail();
    }

    bool renameTo(const QByteArray &target)
    {
        if (::rename(path_.constData(), target.constData()) != 0)
            return fail();
        renamed_ = true;
        return true;
    }

private:
    bool fail()
    {
        error_ = errno;
        return false;
    }

    QByteArray path_;
    int fd_ = -1;
    int error_ = 0;
    bool created_ = false;
    bool renamed_ = false;
};

}  // namespace

QString replaceFile(const QString &path, QByteArrayView bytes)
{
    const QByteArray target = QFile::encodeName(path);
    TemporaryFile file(target);
    // The && chain stops at the first failing step, and that step's errno becomes the answered
    // message.
    if (file.error() == 0 && file.write(bytes) && file.finish() && file.renameTo(target))
        return {};
    return systemMessage(file.error());
}

}  // namespace printsetup
