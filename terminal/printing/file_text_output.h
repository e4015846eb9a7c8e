#pragma once

#include "terminal/printing/posix_io.h"
#include "terminal/printing/print_devices.h"

#include <memory>

// A text output on a file (created or emptied) or on a device. Bytes are gathered and pushed
// out on flush; a device that takes nothing for kStallTimeoutMs counts as failed, however long
// a slow printer that keeps taking bytes needs.
class FileTextOutput final : public TextOutput {
public:
    static constexpr int kStallTimeoutMs = kDeviceStallTimeoutMs;

    // A device name never creates a file of that name.
    static std::unique_ptr<TextOutput> open(const QString &path, bool isDevice, QString *error,
                                            int stallTimeoutMs = kStallTimeoutMs);

    ~FileTextOutput() override;
    bool write(QByteArrayView bytes, QString *error) override;
    bool flush(QString *error) override;
    bool close(QString *error) override;

private:
    FileTextOutput(UniqueFd fd, int stallTimeoutMs)
        : fd_(std::move(fd)), stallTimeoutMs_(stallTimeoutMs)
    {
    }
    UniqueFd fd_;
    int stallTimeoutMs_;
    QByteArray pending_;
    bool failed_ = false;
};
