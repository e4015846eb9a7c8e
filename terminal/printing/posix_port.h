#pragma once

#include "terminal/printing/posix_io.h"
#include "terminal/printing/print_devices.h"

#include <memory>

// A port opened directly: a serial line gets 9600 8N1-style settings and the port's write
// timeout, anything else (a parallel port, a file) is written as it is. Queue sizes have no
// equivalent here.
class PosixPort final : public PortHandle {
public:
    // Existing devices only, held exclusively while open. Nothing, with the reason, on failure.
    static std::unique_ptr<PortHandle> open(const QString &path, int baudRate, QString *error);

    ~PosixPort() override { ClosePort(); }
    void ClosePort() override { fd_.reset(); }

protected:
    qint64 write(QByteArrayView bytes, QString *error) override;

private:
    PosixPort(UniqueFd fd, bool serialLine) : fd_(std::move(fd)), serialLine_(serialLine) {}
    UniqueFd fd_;
    bool serialLine_;
};
