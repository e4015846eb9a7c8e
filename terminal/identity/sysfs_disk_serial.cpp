/*
 * Finds the serial of the disk a folder lives on, using files any user may read. stat gives the
 * folder's device number; when that number is anonymous (major 0), mountinfo gives the mount
 * source instead. sysfs maps the number to a block folder, which is raised from partition to whole
 * disk and followed down through slaves for stacked devices. Then udev's record, the serial
 * attributes and SCSI page 0x80 are tried in turn. All paths are resolved under root, and results
 * are raw bytes, with empty meaning none found.
 */
#include "terminal/identity/sysfs_disk_serial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Stacked device-mapper, LVM and RAID layers are few; the bound only guards against a loop.
constexpr int kMaxLayers = 8;

// Drops a leading slash so QDir::filePath does not treat the path as absolute and ignore root:
// root "/fx" and "/sys/dev/block/8:0" give "/fx/sys/dev/block/8:0".
QString underRoot(const QString &root, const QString &path)
{
    return QDir(root).filePath(path.startsWith(u'/') ? path.mid(1) : path);
}

// A missing or unreadable file gives empty bytes, which every caller treats as not found.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// "8:1\n" gives {8, 1}; "8", "8:x" and "8:1:2" give nothing.
std::optional<BlockDeviceNumber> parseDeviceNumber(const QByteArray &text)
{
    const QList<QByteArray> parts = text.trimmed().split(':');
    if (parts.size() != 2)
        return std::nullopt;
    bool majorOk = false;
    bool minorOk = false;
    const BlockDeviceNumber device{parts[0].toUInt(&majorOk), parts[1].toUInt(&minorOk)};
    if (!majorOk || !minorOk)
        return std::nullopt;
    return device;
}

QString deviceNumberText(BlockDeviceNumber device)
{
    return QStringLiteral("%1:%2").arg(device.major).arg(device.minor);
}

bool hasText(const QByteArray &text)
{
    return !text.trimmed().isEmpty();
}

// A partition's folder lies inside its disk's folder.
QString wholeDiskFolder(const QString &blockFolder)
{
    // Canonicalising follows the sys/dev/block link to the device's real folder; it is empty when
    // the link is missing. A partition's folder holds a "partition" file, so, for example,
    // .../block/sda/sda1 becomes .../block/sda.
    const QString folder = QFileInfo(blockFolder).canonicalFilePath();
    if (folder.isEmpty() || !QFileInfo::exists(folder + QStringLiteral("/partition")))
        return folder;
    return QFileInfo(folder).path();
}

// Reads run/udev/data/b<major>:<minor> and returns the value of the first ID_SERIAL_SHORT line;
// splitting on newlines leaves the line end out.
QByteArray udevSerial(const QString &diskFolder, const QString &root)
{
    const std::optional<BlockDeviceNumber> device =
        parseDeviceNumber(readFile(diskFolder + QStringLiteral("/dev")));
    if (!device)
        return {};
    const QByteArray record =
        readFile(underRoot(root, QStringLiteral("run/udev/data/b") + deviceNumberText(*device)));
    static const QByteArray key = QByteArrayLiteral("E:ID_SERIAL_SHORT=");
    for (const QByteArray &line : record.split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size());
    }
    return {};
}

// The SCSI unit serial number page: a four-byte header whose last two bytes give the length.
QByteArray unitSerialPage(const QString &diskFolder)
{
    const QByteArray page = readFile(diskFolder + QStringLiteral("/device/vpd_pg80"));
    const auto byte = [&page](int i) { return static_cast<unsigned char>(page[i]); };
    // Byte 1 is the page code and bytes 2 and 3 are a big-endian length. For example, header 00 80
    // 00 0A gives the ten bytes after the header, and mid clamps a length longer than the file.
    if (page.size() < 4 || byte(1) != 0x80)
        return {};
    return page.mid(4, (byte(2) << 8) | byte(3));
}

QByteArray serialOfDisk(const QString &diskFolder, const QString &root, int layer)
{
    if (diskFolder.isEmpty())
        return {};
    const QString slavesFolder = diskFolder + QStringLiteral("/slaves");
    const QStringList slaves =
        QDir(slavesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // A stacked device takes the first slave in name order, raised to its whole disk. Each step
    // adds a layer, and depth beyond kMaxLayers gives empty. Example: dm-0 with slave sda2
    // continues at .../block/sda.
    if (!slaves.isEmpty()) {
        if (layer >= kMaxLayers)
            return {};
        return serialOfDisk(wholeDiskFolder(slavesFolder + u'/' + slaves.first()), root, layer + 1);
    }

    // Whitespace-only values count as absent, but the returned serial keeps its padding and line
    // end.
    if (QByteArray serial = udevSerial(diskFolder, root); hasText(serial))
        return serial;
    // An NVMe namespace's device is its controller (the one under /sys/class/nvme), or under
    // native multipath its subsystem, which carries the same serial; an MMC/SD card's is the card.
    for (const QString &attribute : {QStringLiteral("/device/serial"), QStringLiteral("/serial")}) {
        if (QByteArray serial = readFile(diskFolder + attribute); hasText(serial))
            return serial;
    }
    // The last source tried; it may be empty.
    return unitSerialPage(diskFolder);
}

// mountinfo writes blanks, tabs, new lines and backslashes in paths as three octal digits.
QString unescapeMountPath(const QByteArray &field)
{
    // Example: "/mnt/my\040disk" becomes "/mnt/my disk". A backslash not followed by three octal
    // digits is kept as it is.
    QByteArray path;
    for (qsizetype i = 0; i < field.size(); ++i) {
        bool octal = false;
        if (field[i] == '\\' && i + 3 < field.size()) {
            const int value = field.mid(i + 1, 3).toInt(&octal, 8);
            if (octal) {
                path += char(value);
                i += 3;
            }
        }
        if (!octal)
            path += field[i];
    }
    return QFile::decodeName(path);
}

bool holds(const QString &mountPoint, const QString &path)
{
    // Requires a slash boundary, so "/home2" is not held by "/home", while "/" holds every path.
    return mountPoint == u'/' || path == mountPoint || path.startsWith(mountPoint + u'/');
}

}  // namespace

QByteArray DiskSerialOfBlockDevice(BlockDeviceNumber device, const QString &root)
{
    const QString blockFolder =
        underRoot(root, QStringLiteral("sys/dev/block/") + deviceNumberText(device));
    return serialOfDisk(wholeDiskFolder(blockFolder), root, 0);
}

std::optional<BlockDeviceNumber> MountSourceOfPath(const QString &path, const QString &root)
{
    QString bestMountPoint;
    QByteArray bestSource;
    const QByteArray mounts = readFile(underRoot(root, QStringLiteral("proc/self/mountinfo")));
    for (const QByteArray &line : mounts.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // The mount point is the fifth field; after the "-" separator come the file system type
        // and then the source. Lines too short for both are skipped, including the empty one after
        // the last newline.
        const qsizetype separator = fields.indexOf(QByteArrayLiteral("-"));
        if (fields.size() < 5 || separator < 0 || separator + 2 >= fields.size())
            continue;
        const QString mountPoint = unescapeMountPath(fields[4]);
        // A later mount on the same point covers the earlier one.
        if (holds(mountPoint, path) && mountPoint.size() >= bestMountPoint.size()) {
            bestMountPoint = mountPoint;
            bestSource = fields[separator + 2];
        }
    }
    // Sources that are not device nodes, such as tmpfs or a network share, give nothing.
    if (!bestSource.startsWith("/dev/"))
        return std::nullopt;
    // /dev/mapper and /dev/disk/by-* names are links to the kernel's own name.
    const QString source = unescapeMountPath(bestSource);
    // Resolving under root turns links such as /dev/mapper/vg-root into the kernel name, such as
    // dm-0, whose sys/class/block/dm-0/dev holds major:minor. If resolution fails, the source's
    // own file name is used.
    const QString resolved = QFileInfo(underRoot(root, source)).canonicalFilePath();
    const QString name = QFileInfo(resolved.isEmpty() ? source : resolved).fileName();
    return parseDeviceNumber(
        readFile(underRoot(root, QStringLiteral("sys/class/block/%1/dev").arg(name))));
}

QByteArray DiskSerialOfFolder(const QString &folder, const QString &root)
{
    struct stat status {};
    if (folder.isEmpty() || ::stat(QFile::encodeName(folder).constData(), &status) != 0)
        return {};
    // A non-zero major is a real block device. Major 0 is an anonymous number, as btrfs and
    // overlay file systems show, so the mount table is asked instead, with the folder's canonical
    // path.
    if (major(status.st_dev) != 0)
        return DiskSerialOfBlockDevice({major(status.st_dev), minor(status.st_dev)}, root);
    const std::optional<BlockDeviceNumber> source =
        MountSourceOfPath(QFileInfo(folder).canonicalFilePath(), root);
    return source ? DiskSerialOfBlockDevice(*source, root) : QByteArray();
}
