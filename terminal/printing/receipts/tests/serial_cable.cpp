/*
 * Plays a serial cable to a receipt printer by running socat with two raw pseudo-terminals linked
 * at fixed names in the given folder. The constructor only starts socat. connect() must come next:
 * it waits for the process and both links, then opens the host's end for non-blocking reads.
 * receive() polls that descriptor and collects bytes. The destructor closes the descriptor, then
 * stops socat, killing it if it does not finish in time.
 */
#include "terminal/printing/receipts/tests/serial_cable.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Bounds socat's start, the wait for both links, and each of the two shutdown waits.
constexpr int kStartMs = 5000;
// How long receive() waits for a byte before it takes the line as finished.
constexpr int kQuietMs = 1000;

}  // namespace

SerialCable::SerialCable(const QString &socat, const QString &folder)
    : printerEnd_(folder + QStringLiteral("/ttyPRN"))
    , hostEnd_(folder + QStringLiteral("/ttyHOST"))
{
    // Socat's diagnostics, which the two -d flags ask for, then come through readAll() in
    // connect()'s failure message.
    socat_.setProcessChannelMode(QProcess::MergedChannels);
    socat_.start(socat, {QStringLiteral("-d"), QStringLiteral("-d"),
                         QStringLiteral("pty,raw,echo=0,link=") + printerEnd_,
                         QStringLiteral("pty,raw,echo=0,link=") + hostEnd_});
}

SerialCable::~SerialCable()
{
    if (host_ >= 0)
        ::close(host_);
    socat_.terminate();
    if (!socat_.waitForFinished(kStartMs))
        socat_.kill();
    socat_.waitForFinished(kStartMs);
}

bool SerialCable::connect(QString *why)
{
    if (!socat_.waitForStarted(kStartMs)) {
        *why = socat_.errorString();
        return false;
    }
    const QDeadlineTimer deadline(kStartMs);
    // Polls every 20 ms until both links exist. It gives up when the deadline passes or socat is
    // no longer running.
    while (!(QFile::exists(printerEnd_) && QFile::exists(hostEnd_))) {
        if (deadline.hasExpired() || socat_.state() != QProcess::Running) {
            *why = QStringLiteral("socat made no pseudo-terminals: ")
                   + QString::fromLocal8Bit(socat_.readAll());
            return false;
        }
        QThread::msleep(20);
    }
    host_ = ::open(QFile::encodeName(hostEnd_).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (host_ < 0)
        *why = QStringLiteral("the host's end does not open");
    return host_ >= 0;
}

QByteArray SerialCable::receive(qsizetype size)
{
    QByteArray received;
    char buffer[512];
    pollfd ready{host_, POLLIN, 0};
    // The loop ends when `size` bytes have come, when no byte comes for kQuietMs, or when a read
    // fails or sees end of file. A caller asking for one byte more than it expects therefore
    // always waits for the quiet second, so extra bytes also show up.
    while (received.size() < size && ::poll(&ready, 1, kQuietMs) > 0) {
        const ssize_t n = ::read(host_, buffer, sizeof buffer);
        if (n <= 0)
            break;
        received.append(buffer, n);
    }
    return received;
}
