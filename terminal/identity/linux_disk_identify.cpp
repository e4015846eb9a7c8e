/*
 * Reads the 512-byte ATA IDENTIFY DEVICE block of the first disk node that exists in a fixed list:
 * first through the HDIO_GET_IDENTITY ioctl, then, if that fails, through an SG_IO ATA
 * pass-through command on the same descriptor. Blocks from the HDIO path have the bytes of each
 * word in their text fields swapped back, so both paths give the layout SerialFromIdentifyBlock
 * reads. DeviceHandle owns the descriptor for one attempt. readableSerial hands the program folder
 * to the sysfs and udev lookup instead.
 */
#include "terminal/identity/disk_identify.h"

#include "terminal/identity/sysfs_disk_serial.h"

#include <QFile>

#include <fcntl.h>
#include <linux/hdreg.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <utility>

namespace {

constexpr int kBlockSize = 512;
constexpr unsigned char kIdentifyDevice = 0xEC;

struct TextField {
    qsizetype offset;
    qsizetype length;
};
// Words 10-19 (serial), 23-26 (firmware) and 27-46 (model), in bytes.
constexpr TextField kTextFields[] = {{20, 20}, {46, 8}, {54, 40}};

// Owns one descriptor and closes it on destruction; copying is deleted so it is closed exactly
// once.
class DeviceHandle {
public:
    explicit DeviceHandle(const QByteArray &path)
    {
        // Pass-through needs write access; the identity ioctl makes do with reading.
        fd_ = ::open(path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        // If both opens fail, fd_ stays negative and identify gives up.
        if (fd_ < 0)
            fd_ = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
    ~DeviceHandle()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    DeviceHandle(const DeviceHandle &) = delete;
    DeviceHandle &operator=(const DeviceHandle &) = delete;

    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

std::optional<QByteArray> identifyThroughHdio(int fd)
{
    std::array<char, kBlockSize> block{};
    // The buffer starts zeroed, and a failing ioctl returns nothing rather than a partial block.
    if (::ioctl(fd, HDIO_GET_IDENTITY, block.data()) != 0)
        return std::nullopt;
    return DriveOrderFromHdioIdentity(QByteArray(block.data(), kBlockSize));
}

std::optional<QByteArray> identifyThroughSgIo(int fd)
{
    std::array<unsigned char, 16> cdb{};
    cdb[0] = 0x85;         // ATA PASS-THROUGH (16)
    cdb[1] = 4 << 1;       // PIO data-in
    cdb[2] = 0x0E;         // from the device, length in sectors, taken from the sector count
    cdb[6] = 1;            // one sector
    cdb[14] = kIdentifyDevice;

    std::array<char, kBlockSize> block{};
    std::array<unsigned char, 32> sense{};
    sg_io_hdr_t io{};
    io.interface_id = 'S';
    io.cmd_len = static_cast<unsigned char>(cdb.size());
    io.cmdp = cdb.data();
    io.dxfer_direction = SG_DXFER_FROM_DEV;
    io.dxfer_len = kBlockSize;
    io.dxferp = block.data();
    io.mx_sb_len = static_cast<unsigned char>(sense.size());
    io.sbp = sense.data();
    // In milliseconds, so the command may take up to three seconds.
    io.timeout = 3000;
    // Success needs all three: the ioctl itself, an OK status from driver, host and device, and no
    // shortfall in the 512 bytes transferred.
    if (::ioctl(fd, SG_IO, &io) != 0 || (io.info & SG_INFO_OK_MASK) != SG_INFO_OK
        || io.resid != 0)
        return std::nullopt;
    return QByteArray(block.data(), kBlockSize);
}

}  // namespace

// Blocks of any other size come back untouched. Example: HDIO puts serial "WD" in reading order at
// bytes 20 and 21; the swap stores it as "DW", and SerialFromIdentifyBlock swaps it back to "WD".
// Every field length is even, so i + 1 stays inside its field.
QByteArray DriveOrderFromHdioIdentity(QByteArray block)
{
    if (block.size() != kBlockSize)
        return block;
    for (const TextField &field : kTextFields) {
        for (qsizetype i = field.offset; i < field.offset + field.length; i += 2)
            std::swap(block[i], block[i + 1]);
    }
    return block;
}

LinuxDiskIdentify::LinuxDiskIdentify(QString programFolder)
    : LinuxDiskIdentify({QStringLiteral("/dev/sda"), QStringLiteral("/dev/hda"),
                         QStringLiteral("/dev/vda"), QStringLiteral("/dev/xvda"),
                         QStringLiteral("/dev/nvme0n1")},
                        std::move(programFolder))
{
}

LinuxDiskIdentify::LinuxDiskIdentify(QStringList devices, QString programFolder, QString root)
    : devices_(std::move(devices)), programFolder_(std::move(programFolder)), root_(std::move(root))
{
}

// Only the first device node that exists is tried: if it cannot be opened, or neither path yields
// a block, identify returns nothing without trying later nodes.
std::optional<QByteArray> LinuxDiskIdentify::identify() const
{
    for (const QString &device : devices_) {
        if (!QFile::exists(device))
            continue;
        const DeviceHandle handle(QFile::encodeName(device));
        if (handle.fd() < 0)
            return std::nullopt;
        if (auto block = identifyThroughHdio(handle.fd()))
            return block;
        return identifyThroughSgIo(handle.fd());
    }
    return std::nullopt;
}

QByteArray LinuxDiskIdentify::readableSerial() const
{
    return DiskSerialOfFolder(programFolder_, root_);
}
