#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The disk identify request: the 512-byte IDENTIFY DEVICE block of the first disk, exactly as
// the drive sends it (16-bit words, low byte first).
class DiskIdentify {
public:
    virtual ~DiskIdentify() = default;
    virtual std::optional<QByteArray> identify() const = 0;
    // The serial text of the disk holding the program, as the system shows it to any user, for
    // when the identify request answers nothing; empty when none is shown.
    virtual QByteArray readableSerial() const = 0;
};

// Asks the first disk present among the given devices, through HDIO_GET_IDENTITY and, failing
// that, an ATA PASS-THROUGH IDENTIFY DEVICE over SG_IO. A disk that speaks no ATA (NVMe,
// virtio) or cannot be opened (no root rights) answers nothing; the readable serial is that of
// the disk holding the program folder, from udev and sysfs under root.
class LinuxDiskIdentify final : public DiskIdentify {
public:
    explicit LinuxDiskIdentify(QString programFolder);
    LinuxDiskIdentify(QStringList devices, QString programFolder,
                      QString root = QStringLiteral("/"));
    std::optional<QByteArray> identify() const override;
    QByteArray readableSerial() const override;

private:
    QStringList devices_;
    QString programFolder_;
    QString root_;
};

// HDIO_GET_IDENTITY hands the text fields (serial, firmware, model) back already in reading
// order; this puts their bytes back in the drive's word order.
QByteArray DriveOrderFromHdioIdentity(QByteArray block);
