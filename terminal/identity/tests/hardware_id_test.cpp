/*
 * Checks how a disk's raw identify block or its serial text becomes the terminal's hardware id,
 * and the order in which ReadHardwareId tries its sources. Blocks come from the FixedDiskIdentify
 * fixture or are built by hand, byte by byte. hdioBlock lays out a block the way the kernel
 * returns it, so DriveOrderFromHdioIdentity can be checked for restoring drive order before the
 * serial is read. The last test runs LinuxDiskIdentify against paths that are not disks, with an
 * empty system root, so every source comes back empty.
 */
#include "terminal/identity/hardware_id.h"
#include "terminal/identity/testing/fixed_disk_identify.h"

#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace {

// Each case states only the serial field's text, and the fixture builds the rest of the identify
// block around it.
const auto blockWithField = FixedDiskIdentify::blockWithSerial;

// The serial field's byte pairs are put back into reading order and the text ends at the first
// zero byte. Blanks and control characters are stripped from both ends, and the rest is decoded as
// GBK. A blank block, an all-zero block or one shorter than 512 bytes gives a null QString; the
// "short block" case shows this with 511 bytes.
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
    // The what label is streamed into each failure, so the output names the broken case.
    for (const auto &c : cases)
        EXPECT_EQ(SerialFromIdentifyBlock(c.block), c.serial) << c.what;
}

// The serial starts at word 10, which is byte offset 20. In each word the high byte is the earlier
// character, so the stored bytes 0x44, 0x57 read as W then D. The zeros after word 11 end the
// text, giving "WD-1".
TEST(SerialFromIdentifyBlock, ReadsWordsLowByteFirst)
{
    // Words 10 and 11 as little-endian 16-bit values 0x5744 ("WD") and 0x2D31 ("-1").
    QByteArray block(512, '\0');
    const unsigned char words[] = {0x44, 0x57, 0x31, 0x2D};
    // Bytes 20 to 23 hold words 10 and 11; everything else stays zero.
    for (int i = 0; i < 4; ++i)
        block[20 + i] = char(words[i]);
    EXPECT_EQ(SerialFromIdentifyBlock(block), QStringLiteral("WD-1"));
}

// The kernel's identity ioctl answers the text fields in reading order, the rest as the drive
// sent it.
QByteArray hdioBlock(const QByteArray &serial, const QByteArray &firmware, const QByteArray &model)
{
    // A full 512-byte block, because input shorter than a block comes back untouched, as the
    // "short" check below shows.
    QByteArray block(512, '\0');
    // Word 0 becomes 0x0040; the test later checks that the conversion leaves this non-text word
    // as it is.
    block[0] = char(0x40);  // word 0, low byte first
    // The serial field is words 10 to 19. It is cut or blank-padded to exactly 20 bytes and kept
    // in reading order, not the drive's swapped order.
    block.replace(20, 20, serial.leftJustified(20, ' ', true));
    // The firmware field is words 23 to 26, bytes 46 to 53.
    block.replace(46, 8, firmware.leftJustified(8, ' ', true));
    // The model field is words 27 to 46, bytes 54 to 93.
    block.replace(54, 40, model.leftJustified(40, ' ', true));
    // This is the high byte of word 49, a second non-text word whose bytes must not be swapped.
    block[99] = char(0x0F);  // word 49
    return block;
}

// After conversion the serial bytes equal those of the fixture's drive-order block for the same
// serial, so SerialFromIdentifyBlock reads the same id from either source.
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
    // Every byte pair in a text field is swapped: "80.00A80" becomes "08", "0.", "A0", "08", which
    // is "080.A008".
    EXPECT_EQ(drive.mid(46, 8), QByteArray("080.A008"));
    EXPECT_EQ(drive.mid(54, 8), QByteArray("DW CDW01"));
    // Word 0 and word 49 keep their byte order, because only the text fields are touched.
    EXPECT_EQ(drive.left(2), QByteArray("\x40\x00", 2));
    EXPECT_EQ(drive.mid(98, 2), QByteArray("\x00\x0F", 2));
    // Input shorter than a block comes back unchanged.
    EXPECT_EQ(DriveOrderFromHdioIdentity(QByteArray("short")), QByteArray("short"));
}

// Blanks and control characters at both ends go first. Then only the first 20 bytes are kept and
// trimmed again, the text ends at a zero byte, and GBK decoding gives the QString. Five leading
// blanks plus twenty characters still give all twenty characters. "0123456789ABCDEFGHI JKL" cut to
// 20 bytes ends in a blank, which is trimmed, leaving 19 characters.
TEST(SerialFromText, TrimsCutsAndDecodes)
{
    const struct {
        const char *what;
        QByteArray text;
        QString serial;
    } cases[] = {
        {"line end", "S3Z9NB0K123456\n", QStringLiteral("S3Z9NB0K123456")},
        {"padding blanks before the line end", "S3Z9NB0K123456      \n", QStringLiteral("S3Z9NB0K123456")},
        {"leading blanks do not take the room", "     12345678901234567890\n", QStringLiteral("12345678901234567890")},
        {"longer than 20: first 20 bytes", "0123456789ABCDEFGHIJKLMN", QStringLiteral("0123456789ABCDEFGHIJ")},
        {"blank at the cut", "0123456789ABCDEFGHI JKL", QStringLiteral("0123456789ABCDEFGHI")},
        {"inner blank kept", "XY Z", QStringLiteral("XY Z")},
        {"control characters", "\t\x01XY\x7f\r\n", QStringLiteral("XY")},
        {"cut at the first zero byte", QByteArray("AB\0CD", 5), QStringLiteral("AB")},
        {"decoded from GBK", "SN\xB2\xE2\xCA\xD4\n", QStringLiteral("SN测试")},
        {"blank", " \n", QString()},
        {"empty", QByteArray(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SerialFromText(c.text), c.serial) << c.what;
}

// A non-blank serial from the identify block wins. A blank one, or no block at all, falls back to
// the readable serial passed through SerialFromText. With neither source, the result is an empty
// but non-null string.
TEST(ReadHardwareId, IdentifyFirstThenReadableSerialThenEmpty)
{
    const struct {
        const char *what;
        std::optional<QByteArray> block;
        QByteArray readable;
        QString hardid;
    } cases[] = {
        {"identify block wins", blockWithField("WD-WCC4N7KX1234"), "OTHER-SERIAL\n", QStringLiteral("WD-WCC4N7KX1234")},
        {"no identify block", std::nullopt, "S3Z9NB0K123456      \n", QStringLiteral("S3Z9NB0K123456")},
        {"blank identify serial", blockWithField(""), "till-07", QStringLiteral("till-07")},
        {"identify only", blockWithField("XYZ 42"), QByteArray(), QStringLiteral("XYZ 42")},
        {"nothing", std::nullopt, QByteArray(), QString()},
        {"blank readable serial", std::nullopt, "   \n", QString()},
    };
    for (const auto &c : cases) {
        // A fresh fixture for each case, so no block or serial carries over from the one before.
        FixedDiskIdentify disk;
        disk.set(c.block);
        disk.setReadableSerial(c.readable);
        const QString hardid = ReadHardwareId(disk);
        EXPECT_EQ(hardid, c.hardid) << c.what;
        EXPECT_FALSE(hardid.isNull()) << c.what;  // bound as '' in statements
    }
}

// A missing device path and a plain file both give no identify block. With the folder and the
// system root both empty, no other serial is found either, so the id is empty.
TEST(LinuxDiskIdentify, AnswersNothingForMissingDevicesOrPlainFiles)
{
    const QTemporaryDir emptyRoot;
    ASSERT_TRUE(emptyRoot.isValid());
    // Each call has one candidate device, and the empty temporary folder serves as both the folder
    // and the system root.
    const auto disk = [&](const QString &device) {
        return LinuxDiskIdentify({device}, emptyRoot.path(), emptyRoot.path());
    };
    EXPECT_FALSE(disk(QStringLiteral("/nonexistent/sda")).identify());

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(QByteArray(4096, 'x'));
    file.flush();
    // A regular file holding more than 512 bytes still yields no identify block.
    EXPECT_FALSE(disk(file.fileName()).identify());
    EXPECT_EQ(ReadHardwareId(disk(file.fileName())), QString());
}

}  // namespace
