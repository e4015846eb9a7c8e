/*
 * Drives PrintTestPage with recording devices and a fixed clock. Each case checks which device an
 * isusb mode and Printport reach, and the exact bytes or draw calls they get.
 */
#include "terminal/printing/print_test.h"
#include "terminal/printing/testing/recording_print_devices.h"

#include "common/text/gbk.h"

#include <gtest/gtest.h>

namespace {

using DrawCall = RecordingPrintDevices::DrawCall;

class PrintTestPageTest : public ::testing::Test {
protected:
    // The braces fill PrintSettings in its own field order, so Printport comes first although it
    // is the second parameter.
    PrintSettings settings(const QString &isusb, const QString &Printport)
    {
        return {Printport, isusb, QStringLiteral("POS58"), QStringLiteral("/opt/till")};
    }

    RecordingPrintDevices devices;
    // The printer test page stamps this time, shown as 2026-12-12 09:05:07.
    SettableClock clock{QDateTime(QDate(2026, 12, 12), QTime(9, 5, 7))};
};

TEST_F(PrintTestPageTest, RawModeWritesPreambleAndTwoCentredLinesToThePort)
{
    ASSERT_TRUE(PrintTestPage(devices, settings(QStringLiteral("0"), QStringLiteral("LPT1")), clock).ok());
    ASSERT_EQ(devices.ports.size(), 1u);
    EXPECT_TRUE(devices.texts.empty());
    // The 12-byte preamble comes first, then two lines centred with 7 and 11 spaces. Each line is
    // GBK-encoded and ends in CR alone.
    const QByteArray expected = QByteArray("\x1B\x40\x1C\x21\x00\x1B\x74\x00\x1C\x26\x1B\x40", 12)
        + QByteArray(7, ' ') + gbk::encode(u"Tarnwick软件科技") + '\r'
        + QByteArray(11, ' ') + gbk::encode(u"测试打印") + '\r';
    EXPECT_EQ(devices.ports[0].bytes(), expected);
    // Seven writes: five for the preamble's commands and one for each of the two lines.
    EXPECT_EQ(devices.ports[0].writes.size(), 7);
    EXPECT_TRUE(devices.ports[0].closed);
}

TEST_F(PrintTestPageTest, RawModeWithoutAPortFailsWithoutAFileFallback)
{
    // An empty Printport in raw mode fails before anything is opened. There is no fallback to
    // outputp.txt here.
    const PrintOutcome outcome = PrintTestPage(devices, settings(QStringLiteral("0"), QString()), clock);
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.message(), QStringLiteral("打印失败：Link.ini 中没有设置打印端口 Printport"));
    EXPECT_EQ(devices.opened(), 0);
}

TEST_F(PrintTestPageTest, PlainLpt1GoesThroughTheTextOutputFlushingEachLine)
{
    // With its colon, LPT1: skips the port and the preamble and goes to a text output.
    ASSERT_TRUE(PrintTestPage(devices, settings(QStringLiteral("0"), QStringLiteral("LPT1:")), clock).ok());
    EXPECT_TRUE(devices.ports.empty());
    ASSERT_EQ(devices.texts.size(), 1u);
    const QByteArray first = QByteArray(7, ' ') + gbk::encode(u"Tarnwick软件科技") + '\r';
    const QByteArray second = QByteArray(11, ' ') + gbk::encode(u"测试打印") + '\r';
    EXPECT_EQ(devices.texts[0].path, QStringLiteral("LPT1:"));
    EXPECT_EQ(devices.texts[0].bytes, first + second);
    // A flush after each line shows as the running totals of the two line lengths.
    EXPECT_EQ(devices.texts[0].flushedAt, (QList<qsizetype>{first.size(), first.size() + second.size()}));
    EXPECT_TRUE(devices.texts[0].closed);
}

TEST_F(PrintTestPageTest, PrinterModeDrawsTitleAndStampThenEndsPageAndDocument)
{
    // The printer setting says POS58; the job shows the installed spelling pos58, so the match
    // ignores case.
    devices.installedPrinters << QStringLiteral("pos58");
    devices.textHeight = 20;
    ASSERT_TRUE(PrintTestPage(devices, settings(QStringLiteral("1"), QStringLiteral("LPT1")), clock).ok());
    EXPECT_TRUE(devices.ports.empty());
    ASSERT_EQ(devices.jobs.size(), 1u);
    const auto &job = devices.jobs[0];
    EXPECT_EQ(job.printer, QStringLiteral("pos58"));
    // The paper passed on is 4000×2000 tenths of a millimetre.
    EXPECT_EQ(job.paperTenthsMm, QSize(4000, 2000));
    const QList<DrawCall> expected{
        {DrawCall::Kind::Font, 0, 0, QStringLiteral("宋体"), 9, {}},
        {DrawCall::Kind::Text, 0, 0, QStringLiteral("  Tarnwick软件科技 打印测试"), 0, {}},
        {DrawCall::Kind::Text, 0, 25, QStringLiteral("     2026-12-12 09:05:07"), 0, {}},
        {DrawCall::Kind::EndPage, 0, 0, {}, 0, {}},
    };
    EXPECT_EQ(job.calls, expected);
    EXPECT_TRUE(job.ended);
}

TEST_F(PrintTestPageTest, OtherModesPrintNothingAndSayNothing)
{
    // "2", an empty value and " 0" with a leading space are not raw or printer mode. They report
    // success and open nothing.
    for (const QString &isusb : {QStringLiteral("2"), QString(), QStringLiteral(" 0")}) {
        const PrintOutcome outcome = PrintTestPage(devices, settings(isusb, QStringLiteral("LPT1")), clock);
        EXPECT_TRUE(outcome.ok()) << isusb.toStdString();
    }
    EXPECT_EQ(devices.opened(), 0);
}

}  // namespace
