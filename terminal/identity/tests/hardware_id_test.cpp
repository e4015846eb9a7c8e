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
