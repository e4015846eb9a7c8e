/*
 * Builds a fake /sys, /run/udev, /proc and /dev under a temporary root with SystemFolders, then
 * checks three lookups against it. DiskSerialOfBlockDevice follows a device number to a disk and
 * returns its raw serial text. MountSourceOfPath reads mountinfo to find the device under a path.
 * DiskSerialOfFolder combines the two for a folder. Serials are compared after SerialFromText, so
 * trimming and the 20-byte cut show in the expected ids.
 */
#include "terminal/identity/sysfs_disk_serial.h"

#include "terminal/identity/disk_identify.h"
#include "terminal/identity/hardware_id.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

using namespace Qt::StringLiterals;

namespace {

// A root folder laid out as the kernel and udev lay out /sys, /run/udev, /proc and /dev.
class SystemFolders {
public:
    // Every other helper writes under this folder, so an unusable temporary folder marks the test
    // failed here.
    SystemFolders() { EXPECT_TRUE(dir_.isValid()); }

    QString root() const { return dir_.path(); }
    QString path(const QString &relative) const { return dir_.filePath(relative); }

    // Creates missing parent folders, then writes the whole file; a failed open ends only this
    // helper.
    void write(const QString &relative, const QByteArray &content) const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Makes a symbolic link at relative that points to the absolute path of targetRelative in the
    // same root, so the link resolves within the fake tree.
    void link(const QString &relative, const QString &targetRelative) const
    {
        QDir().mkpath(QFileInfo(path(relative)).path());
        ASSERT_TRUE(QFile::link(path(targetRelative), path(relative))) << qPrintable(relative);
    }

    // A disk's folder under sys/devices, reachable by number and by name, as the kernel does.
    QString addBlockDevice(const QString &folder, const QString &number) const
    {
        const QString name = QFileInfo(folder).fileName();
        QDir().mkpath(path(folder + u"/slaves"_s));
        write(folder + u"/dev"_s, number.toLatin1() + '\n');
        link(u"sys/dev/block/"_s + number, folder);
        link(u"sys/class/block/"_s + name, folder);
        return folder;
    }

    // A partition is a sub-folder of its disk's folder with a partition attribute. That nesting is
    // how 8:2 below reaches sda's udev record.
    QString addPartition(const QString &diskFolder, const QString &name, const QString &number) const
    {
        const QString folder = diskFolder + u'/' + name;
        write(folder + u"/partition"_s, "1\n");
        return addBlockDevice(folder, number);
    }

    // The link in the holder's slaves folder is named after the lower device, for example
    // md0/slaves/sda1.
    void addSlave(const QString &holderFolder, const QString &slaveFolder) const
    {
        link(holderFolder + u"/slaves/"_s + QFileInfo(slaveFolder).fileName(), slaveFolder);
    }

private:
    QTemporaryDir dir_;
};

// Applies the same text rules a hardware id gets, so the cases compare final ids.
QString hardwareIdOf(BlockDeviceNumber device, const QString &root)
{
    return SerialFromText(DiskSerialOfBlockDevice(device, root));
}

// Each case names a device number. Partitions resolve to their disk, stacked devices to a disk
// beneath them, and devices with no serial anywhere, or with no sys/dev/block entry such as 8:48,
// to an empty id.
TEST(DiskSerialOfBlockDevice, FindsTheSerialOfTheDiskAnyUserMayRead)
{
    const SystemFolders sys;

    // SATA disk with udev's record; its partition 2.
    const QString sda = sys.addBlockDevice(
        u"sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda"_s,
        u"8:0"_s);
    sys.link(sda + u"/device"_s, u"sys/devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0"_s);
    const QString sda1 = sys.addPartition(sda, u"sda1"_s, u"8:1"_s);
    sys.addPartition(sda, u"sda2"_s, u"8:2"_s);
    // The id comes from ID_SERIAL_SHORT, not the longer ID_SERIAL; both 8:0 and its partition 8:2
    // give it.
    sys.write(u"run/udev/data/b8:0"_s,
              "S:disk/by-id/ata-WDC_WD10EZEX-08WN4A0_WD-WCC4N7KX1234\nW:3\n"
              "E:ID_SERIAL=WDC_WD10EZEX-08WN4A0_WD-WCC4N7KX1234\n"
              "E:ID_SERIAL_SHORT=WD-WCC4N7KX1234\nE:ID_BUS=ata\n");

    // Second SATA disk without a udev record: the SCSI unit serial page, right-aligned.
    const QString sdb = sys.addBlockDevice(
        u"sys/devices/pci0000:00/0000:00:17.0/ata2/host1/target1:0:0/1:0:0:0/block/sdb"_s,
        u"8:16"_s);
    // A four-byte header followed by the right-aligned serial; the leading blanks are trimmed,
    // giving "Z1E2K3L4M5N6O7P".
    sys.write(sdb + u"/device/vpd_pg80"_s,
              QByteArray("\x00\x80\x00\x14", 4) + "     Z1E2K3L4M5N6O7P");
    const QString sdb1 = sys.addPartition(sdb, u"sdb1"_s, u"8:17"_s);

    // NVMe namespace under its controller, with the controller's 20-byte blank-padded serial.
    const QString controller =
        u"sys/devices/pci0000:00/0000:00:1d.0/0000:3d:00.0/nvme/nvme0"_s;
    // The controller can also be reached under sys/class/nvme.
    sys.link(u"sys/class/nvme/nvme0"_s, controller);
    sys.write(controller + u"/serial"_s, "S3Z9NB0K123456      \n");
    const QString nvme0n1 =
        sys.addBlockDevice(controller + u"/nvme0n1"_s, u"259:0"_s);
    // The namespace's device link leads to the controller. The controller's padded serial file
    // gives "S3Z9NB0K123456" for partition 259:3.
    sys.link(nvme0n1 + u"/device"_s, controller);
    sys.addPartition(nvme0n1, u"nvme0n1p1"_s, u"259:1"_s);
    const QString nvme0n1p3 =
        sys.addPartition(nvme0n1, u"nvme0n1p3"_s, u"259:3"_s);

    // NVMe namespace under native multipath: its device is the subsystem.
    const QString subsystem = u"sys/devices/virtual/nvme-subsystem/nvme-subsys1"_s;
    sys.write(subsystem + u"/serial"_s, "PHKS7511000Q480BGN  \n");
    const QString nvme1n1 =
        sys.addBlockDevice(subsystem + u"/nvme1n1"_s, u"259:4"_s);
    // Here the device link leads to the subsystem folder, whose serial is read, so 259:6 gives
    // "PHKS7511000Q480BGN".
    sys.link(nvme1n1 + u"/device"_s, subsystem);
    sys.addPartition(nvme1n1, u"nvme1n1p2"_s, u"259:6"_s);

    // virtio disk: the serial is the disk's own attribute, without a line end; the virtio
    // device beneath it has none.
    const QString vda = sys.addBlockDevice(
        u"sys/devices/pci0000:00/0000:00:02.0/virtio1/block/vda"_s, u"254:0"_s);
    // The virtio device folder has no serial file, so only the disk's own attribute can supply
    // one.
    sys.link(vda + u"/device"_s, u"sys/devices/pci0000:00/0000:00:02.0/virtio1"_s);
    // Written without a line end; both 254:0 and its partition 254:1 give "till-07".
    sys.write(vda + u"/serial"_s, "till-07");
    sys.addPartition(vda, u"vda1"_s, u"254:1"_s);

    // eMMC: the card's serial.
    const QString card = u"sys/devices/platform/mmc0/mmc_host/mmc0/mmc0:0001"_s;
    sys.write(card + u"/serial"_s, "0x1234abcd\n");
    const QString mmcblk0 = sys.addBlockDevice(card + u"/block/mmcblk0"_s, u"179:0"_s);
    // Through the device link the card's serial is read as written, "0x1234abcd", with no number
    // conversion.
    sys.link(mmcblk0 + u"/device"_s, card);
    sys.addPartition(mmcblk0, u"mmcblk0p2"_s, u"179:2"_s);

    // USB disk whose udev serial is longer than the id, and a udev record without a serial
    // over a virtio serial.
    const QString sdc = sys.addBlockDevice(
        u"sys/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host6/target6:0:0/6:0:0:0/block/sdc"_s,
        u"8:32"_s);
    // 24 characters, cut to the first 20: "0123456789ABCDEFGHIJ".
    sys.write(u"run/udev/data/b8:32"_s, "E:ID_SERIAL_SHORT=0123456789ABCDEFGHIJKLMN\n");
    const QString vdb = sys.addBlockDevice(
        u"sys/devices/pci0000:00/0000:00:03.0/virtio2/block/vdb"_s, u"254:16"_s);
    // This udev record has no ID_SERIAL_SHORT, so the disk's serial attribute is used and trimmed
    // to "padded".
    sys.write(u"run/udev/data/b254:16"_s, "E:ID_PATH=pci-0000:00:03.0\n");
    sys.write(vdb + u"/serial"_s, "\t  padded  \r\n");

    // LVM on a software mirror of sdb1 and sda1; LVM on the NVMe partition.
    const QString md0 = sys.addBlockDevice(u"sys/devices/virtual/block/md0"_s, u"9:0"_s);
    // sdb1 is added first, but the expected id is sda's: members are taken in name order, sda1
    // before sdb1.
    sys.addSlave(md0, sdb1);
    sys.addSlave(md0, sda1);
    // dm-0 stacks on md0, so the walk goes down two layers to reach a disk.
    const QString dm0 = sys.addBlockDevice(u"sys/devices/virtual/block/dm-0"_s, u"253:0"_s);
    sys.addSlave(dm0, md0);
    const QString dm1 = sys.addBlockDevice(u"sys/devices/virtual/block/dm-1"_s, u"253:1"_s);
    // dm-1 reaches the NVMe controller's serial through partition 259:3.
    sys.addSlave(dm1, nvme0n1p3);

    // Nothing to read: a loop device, and two layers built on each other.
    sys.addBlockDevice(u"sys/devices/virtual/block/loop0"_s, u"7:0"_s);
    const QString dm7 = sys.addBlockDevice(u"sys/devices/virtual/block/dm-7"_s, u"253:7"_s);
    const QString dm8 = sys.addBlockDevice(u"sys/devices/virtual/block/dm-8"_s, u"253:8"_s);
    // dm-7 and dm-8 name each other as slaves; the lookup still ends and gives an empty id.
    sys.addSlave(dm7, dm8);
    sys.addSlave(dm8, dm7);

    const struct {
        const char *what;
        BlockDeviceNumber device;
        QString hardid;
    } cases[] = {
        {"SATA partition, udev", {8, 2}, u"WD-WCC4N7KX1234"_s},
        {"SATA whole disk, udev", {8, 0}, u"WD-WCC4N7KX1234"_s},
        {"SATA partition, unit serial page", {8, 17}, u"Z1E2K3L4M5N6O7P"_s},
        {"NVMe partition, controller", {259, 3}, u"S3Z9NB0K123456"_s},
        {"NVMe partition, multipath subsystem", {259, 6}, u"PHKS7511000Q480BGN"_s},
        {"virtio whole disk", {254, 0}, u"till-07"_s},
        {"virtio partition", {254, 1}, u"till-07"_s},
        {"eMMC partition", {179, 2}, u"0x1234abcd"_s},
        {"longer than 20: first 20 bytes", {8, 32}, u"0123456789ABCDEFGHIJ"_s},
        {"udev record without serial, padded", {254, 16}, u"padded"_s},
        {"LVM on a mirror: first member by name", {253, 0}, u"WD-WCC4N7KX1234"_s},
        {"LVM on NVMe", {253, 1}, u"S3Z9NB0K123456"_s},
        {"loop device", {7, 0}, QString()},
        {"layers built on each other", {253, 7}, QString()},
        {"unknown device", {8, 48}, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(hardwareIdOf(c.device, sys.root()), c.hardid) << c.what;
}

// The deepest mount point that contains the path on whole path components decides. Its source,
// after the " - " separator, is resolved through links to a block device name, whose
// sys/class/block dev file gives the number. "/srv/till" is not inside "/srv/till front", where
// \040 stands for a blank, so it falls to the root mount. An anonymous 0:33 in the third field
// still yields 259:3 from the source.
TEST(MountSourceOfPath, FindsTheDeviceOfTheMountHoldingThePath)
{
    const SystemFolders sys;
    sys.write(u"proc/self/mountinfo"_s,
              "28 1 0:33 /root / rw,relatime shared:1 - btrfs /dev/nvme0n1p3 rw,ssd,subvol=/root\n"
              "40 28 0:38 /home /home rw,relatime shared:2 - btrfs /dev/nvme0n1p3 rw,subvol=/home\n"
              "45 28 8:17 / /srv/till\\040front rw,relatime shared:3 - ext4 /dev/disk/by-uuid/3f1a rw\n"
              "50 28 0:50 / /tmp rw,nosuid shared:4 - tmpfs tmpfs rw\n"
              "51 40 0:51 / /home/shop rw master:5 - fuse.sshfs shop@backoffice: rw\n");
    // Only the dev files are needed here, and the source names lead to them.
    sys.write(u"sys/class/block/nvme0n1p3/dev"_s, "259:3\n");
    sys.write(u"sys/class/block/sdb1/dev"_s, "8:17\n");
    sys.write(u"dev/sdb1"_s, "");
    // The by-uuid source is a link to dev/sdb1, so sdb1 is the name that is looked up.
    sys.link(u"dev/disk/by-uuid/3f1a"_s, u"dev/sdb1"_s);

    // The tmpfs and network sources are not block devices. The nearest mount still decides, so
    // /home/shop does not fall back to the disk mounted at /home.
    const struct {
        const char *what;
        QString path;
        std::optional<BlockDeviceNumber> device;
    } cases[] = {
        {"root file system", u"/opt/tillfront"_s, BlockDeviceNumber{259, 3}},
        {"a name that only begins like a mount point", u"/srv/till"_s, BlockDeviceNumber{259, 3}},
        {"escaped blank, source through a link", u"/srv/till front/bin"_s, BlockDeviceNumber{8, 17}},
        {"the mount point itself", u"/home"_s, BlockDeviceNumber{259, 3}},
        {"no device behind the mount", u"/tmp/tillfront"_s, std::nullopt},
        {"network mount over a disk mount", u"/home/shop/till"_s, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MountSourceOfPath(c.path, sys.root()), c.device) << c.what;

    const SystemFolders empty;
    // With no mountinfo under the root there is no answer.
    EXPECT_EQ(MountSourceOfPath(u"/opt"_s, empty.root()), std::nullopt);
}

// The folder's own device number decides, unless its file system shows an anonymous one; the
// fixture answers for both, so the test holds on any file system the temporary folder is on.
TEST(DiskSerialOfFolder, ReadsTheDiskHoldingTheFolder)
{
    const SystemFolders sys;
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // stat gives the device number of the file system the temporary folder really lies on.
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(folder.path()).constData(), &status), 0);

    // The disk that answers by both routes: number 7:99 with serial "FOLDER-DISK".
    const QString disk = sys.addBlockDevice(u"sys/devices/virtual/block/sdz"_s, u"7:99"_s);
    sys.write(disk + u"/serial"_s, "FOLDER-DISK\n");
    // Major 0 is an anonymous device number, so only a real number is linked to sdz. Otherwise the
    // mountinfo line below lets the mount source /dev/sdz lead to it.
    if (major(status.st_dev) != 0)
        sys.link(u"sys/dev/block/%1:%2"_s.arg(major(status.st_dev)).arg(minor(status.st_dev)), disk);
    sys.write(u"proc/self/mountinfo"_s, "1 0 0:99 / / rw - btrfs /dev/sdz rw\n");

    // The raw attribute bytes come back with the line end included; trimming is left to
    // SerialFromText.
    EXPECT_EQ(DiskSerialOfFolder(folder.path(), sys.root()), QByteArray("FOLDER-DISK\n"));
    // The only candidate device does not exist, so ReadHardwareId falls back to the folder's disk
    // and trims its serial.
    EXPECT_EQ(ReadHardwareId(LinuxDiskIdentify({u"/nonexistent/sda"_s}, folder.path(), sys.root())),
              u"FOLDER-DISK"_s);

    // A folder that does not exist, and an empty path, both give empty bytes rather than the root
    // mount's disk.
    EXPECT_EQ(DiskSerialOfFolder(folder.filePath(u"missing"_s), sys.root()), QByteArray());
    EXPECT_EQ(DiskSerialOfFolder(QString(), sys.root()), QByteArray());
}

}  // namespace
