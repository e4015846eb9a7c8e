#include "terminal/printing/posix_port.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>

namespace {

speed_t speedOf(int baudRate)
{
    switch (baudRate) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B9600;
    }
}

// Raw 8 data bits, no parity, one stop bit, no flow control, DTR raised. Whether the device
// takes the settings is not checked: a parallel port or a file simply refuses them, and then
// has no write timeout either. Answers whether the device is a serial line.
bool configureSerialLine(int fd, int baudRate)
{
    termios line{};
    if (::tcgetattr(fd, &line) != 0)
        return false;
    ::cfmakeraw(&line);
    ::cfsetispeed(&line, speedOf(baudRate));
    ::cfsetospeed(&line, speedOf(baudRate));
    line.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    line.c_cflag |= CS8 | CLOCAL | CREAD;
    line.c_iflag &= ~(IXON | IXOFF | IXANY);
    line.c_cc[VSTART] = 0x11;
    line.c_cc[VSTOP] = 0x13;
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &line);
    int dtr = TIOCM_DTR;
    ::ioctl(fd, TIOCMBIS, &dtr);
    return true;
}

}  // namespace

std::unique_ptr<PortHandle> PosixPort::open(const QString &path, int baudRate, QString *error)
{
    // Non-blocking so a serial line without carrier or a stalled printer cannot hang the till.
    UniqueFd fd(::open(QFile::encodeName(path).constData(),
                       O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        if (error)
            *error = systemErrorText(errno);
        return nullptr;
    }
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        if (error)
            *error = QStringLiteral("端口正被其他程序使用");
        return nullptr;
    }
    const bool serialLine = configureSerialLine(fd.get(), baudRate);
    return std::unique_ptr<PortHandle>(new PosixPort(std::move(fd), serialLine));
}

qint64 PosixPort::write(QByteArrayView bytes, QString *error)
{
    if (!fd_.valid()) {
        if (error)
            *error = QStringLiteral("端口已关闭");
        return -1;
    }
    // A serial line has the write timeout of 2 ms per byte and 2 ms more; a busy parallel
    // printer is waited for, until it takes nothing for the stall time.
    const int timeoutMs = serialLine_ ? int(2 * bytes.size() + 2) : kDeviceStallTimeoutMs;
    return writeWithin(fd_.get(), bytes, timeoutMs, error);
}
