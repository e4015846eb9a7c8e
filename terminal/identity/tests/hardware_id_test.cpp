#include "terminal/identity/hardware_id.h"
#include "terminal/identity/testing/fixed_disk_identify.h"

#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace {

const auto blockWithField = FixedDiskIdentify::blockWithSerial;

TEST(SerialFromIdentifyBlock, SwapsCutsAndTrims)
{
    const struct {
        const char *what;
        QByteArray block;
        QString serial;
    } cases[] = {
        {"padded with blanks", blockWithField("WD-WCC4N7KX1234"), QStringLiteral("WD-WCC4N7KX1234")},
        {"right-aligned", blockWithField("     S3Z9NB0K123456"), QStringLiteral("S3Z9NB0K123456")},
        {"odd length", blockWithField("ABC"), QStringLiteral("ABC")},
        {"whole field", blockWithField("12345678901234567890"), QStringLiteral("12345678901234567890")},
        {"cut at the first zero byte", blockWithField(QByteArray("AB\0CDEFGH", 9)), QStringLiteral("AB")},
        {"control characters", blockWithField("\t\x01XY Z\r\n\x7f"), QStringLiteral("XY Z")},
        {"decoded from GBK", blockWithField("SN\xB2\xE2\xCA\xD4"), QStringLiteral("SN测试")},
        {"all blank", blockWithField("                    "), QString()},
        {"all zero", QByteArray(512, '\0'), QString()},
        {"short block", blockWithField("WD-WCC4N7KX1234").left(511), QString()},
        {"empty block", QByteArray(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SerialFromIdentifyBlock(c.block), c.serial) << c.what;
}

TEST(SerialFromIdentifyBlock, ReadsWordsLowByteFirst)
{
    // Words 10 and 11 as little-endian 16-bit values 0x5744 ("WD") and 0x2D31 ("-1").
    QByteArray block(512, '\0');
    const unsigned char words[] = {0x44, 0x57, 0x31, 0x2D};
    for (int i = 0; i < 4; ++i)
        block[20 + i] = char(words[i]);
    EXPECT_EQ(SerialFromIdentifyBlock(block), QStringLiteral("WD-1"));
}

// The kernel's identity ioctl answers the text fields in reading order, the rest as the drive
// sent it.
QByteArray hdioBlock(const QByteArray &serial, const QByteArray &firmware, const QByteArray &model)
{
    QByteArray block(512, '\0');
    block[0] = char(0x40);  // word 0, low byte first
    block.replace(20, 20, serial.leftJustified(20, ' ', true));
    block.replace(46, 8, firmware.leftJustified(8, ' ', true));
    block.replace(54, 40, model.leftJustified(40, ' ', true));
    block[99] = char(0x0F);  // word 49
    return block;
}

TEST(DriveOrderFromHdioIdentity, PutsTheTextFieldsBackInWordOrder)
{
    const struct {
        const char *what;
        QByteArray serial;
        QString hardid;
    } cases[] = {
        {"padded with blanks", "WD-WCC4N7KX1234", QStringLiteral("WD-WCC4N7KX1234")},
        {"right-aligned", "     S3Z9NB0K123456", QStringLiteral("S3Z9NB0K123456")},
        {"odd length", "ABC", QStringLiteral("ABC")},
        {"whole field", "12345678901234567890", QStringLiteral("12345678901234567890")},
    };
    for (const auto &c : cases) {
        const QByteArray kernel = hdioBlock(c.serial, "80.00A80", "WDC WD10EZEX-08WN4A0");
        const QByteArray drive = DriveOrderFromHdioIdentity(kernel);
        EXPECT_EQ(drive.mid(20, 20), FixedDiskIdentify::blockWithSerial(c.serial).mid(20, 20))
            << c.what;
        EXPECT_EQ(SerialFromIdentifyBlock(drive), c.hardid) << c.what;
    }

    const QByteArray drive = DriveOrderFromHdioIdentity(hdioBlock("X", "80.00A80", "WDC WD10"));
    EXPECT_EQ(drive.mid(46, 8), QByteArray("080.A008"));
    EXPECT_EQ(drive.mid(54, 8), QByteArray("DW CDW01"));
    EXPECT_EQ(drive.left(2), QByteArray("\x40\x00", 2));
    EXPECT_EQ(drive.mid(98, 2), QByteArray("\x00\x0F", 2));
    EXPECT_EQ(DriveOrderFromHdioIdentity(QByteArray("short")), QByteArray("short"));
}

TEST(ReadHardwareId, EmptyWhenTheDiskDoesNotAnswer)
{
    EXPECT_EQ(ReadHardwareId(FixedDiskIdentify(FixedDiskIdentify::blockWithSerial("XYZ 42"))),
              QStringLiteral("XYZ 42"));
    EXPECT_EQ(ReadHardwareId(FixedDiskIdentify()), QString());
    EXPECT_FALSE(ReadHardwareId(FixedDiskIdentify()).isNull());  // bound as '' in statements
}

TEST(LinuxDiskIdentify, AnswersNothingForMissingDevicesOrPlainFiles)
{
    EXPECT_FALSE(LinuxDiskIdentify({QStringLiteral("/nonexistent/sda")}).identify());

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(QByteArray(4096, 'x'));
    file.flush();
    EXPECT_FALSE(LinuxDiskIdentify({file.fileName()}).identify());
    EXPECT_EQ(ReadHardwareId(LinuxDiskIdentify({file.fileName()})), QString());
}

}  // namespace
