#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The serial of a disk as any user may read it: udev's database and the kernel's sysfs, both
// found under root ("/" on a till; a fixture folder in tests).

struct BlockDeviceNumber {
    unsigned major = 0;
    unsigned minor = 0;
    bool operator==(const BlockDeviceNumber &) const = default;
};

// The serial text of the whole disk that block device major:minor lies on, as udev or the kernel
// report it (padding and line end left in), or empty when none is found. A partition counts as
// its disk; a device-mapper, LVM or software-RAID device as the first device it is built on, in
// name order. Tried in turn: udev's ID_SERIAL_SHORT, the disk's device serial (an NVMe
// controller or subsystem, an MMC/SD card), the disk's own serial (virtio), the SCSI unit serial
// page (SATA, SAS, USB).
QByteArray DiskSerialOfBlockDevice(BlockDeviceNumber device,
                                   const QString &root = QStringLiteral("/"));

// The block device mounted on the mount point holding path (absolute, without symbolic links),
// found in root/proc/self/mountinfo: for file systems whose files show an anonymous device
// number instead of their disk's, as btrfs does.
std::optional<BlockDeviceNumber> MountSourceOfPath(const QString &path,
                                                   const QString &root = QStringLiteral("/"));

// The serial of the disk holding folder; empty when none is found.
QByteArray DiskSerialOfFolder(const QString &folder, const QString &root = QStringLiteral("/"));
