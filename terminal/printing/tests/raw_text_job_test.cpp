/*
 * Covers PrintRawText and PrintOnPrinter with recording devices. A Printport such as LPT1 first
 * gets the preamble through a port, then the text through a text output at the same Printport.
 * LPT1: and an empty Printport skip the port. A port that will not open stops the job, and a
 * failing output is reported. PrintOnPrinter picks the printer, passes the paper on in tenths of a
 * millimetre, and aborts the document when drawing fails.
 */
#include "terminal/printing/printer_job.h"
#include "terminal/printing/raw_text_job.h"
#include "terminal/printing/testing/recording_print_devices.h"

#include <gtest/gtest.h>

namespace {

// The 12 bytes arrive in five separate writes.
const QByteArray kPreambleBytes("\x1B\x40\x1C\x21\x00\x1B\x74\x00\x1C\x26\x1B\x40", 12);
const QByteArray kText("line one\r\nline two\r\n");

PrintSettings rawSettings(const QString &Printport)
{
    // isusb "0" selects raw text.
    return {Printport, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("/opt/till")};
}

TEST(RawTextJobTest, DefaultPortGetsThePreambleThenTheText)
{
    RecordingPrintDevices devices;
    ASSERT_TRUE(PrintRawText(devices, rawSettings(QStringLiteral("LPT1")), kText).ok());

    ASSERT_EQ(devices.ports.size(), 1u);
    const auto &port = devices.ports[0];
    EXPECT_EQ(port.name, QStringLiteral("LPT1"));
    EXPECT_EQ(port.inQueue, 10);
    EXPECT_EQ(port.outQueue, 10);
    EXPECT_EQ(port.baudRate, 9600);
    EXPECT_EQ(port.writes.size(), 5);  // one write per command
    EXPECT_EQ(port.bytes(), kPreambleBytes);
    EXPECT_TRUE(port.closed);

    ASSERT_EQ(devices.texts.size(), 1u);
    // The port is opened, and closed, before the text output.
    EXPECT_GT(devices.texts[0].order, port.order);
    EXPECT_EQ(devices.texts[0].path, QStringLiteral("LPT1"));
    EXPECT_EQ(devices.texts[0].bytes, kText);
    EXPECT_TRUE(devices.texts[0].closed);
}

struct OutputCase {
    const char *printport;
    const char *path;
};

class NoPreambleTest : public ::testing::TestWithParam<OutputCase> {};

TEST_P(NoPreambleTest, TextGoesStraightToItsOutput)
{
    RecordingPrintDevices devices;
    ASSERT_TRUE(PrintRawText(devices, rawSettings(QString::fromUtf8(GetParam().printport)), kText).ok());
    EXPECT_TRUE(devices.ports.empty());
    ASSERT_EQ(devices.texts.size(), 1u);
    EXPECT_EQ(devices.texts[0].path, QString::fromUtf8(GetParam().path));
    EXPECT_EQ(devices.texts[0].bytes, kText);
}

INSTANTIATE_TEST_SUITE_P(Outputs, NoPreambleTest, ::testing::Values(
    OutputCase{"LPT1:", "LPT1:"},
    OutputCase{"", "/opt/till/outputp.txt"}));

TEST(RawTextJobTest, APortThatWillNotOpenStopsThePrintoutWithAMessage)
{
    RecordingPrintDevices devices;
    devices.unopenablePorts << QStringLiteral("COM3");
    const PrintOutcome outcome = PrintRawText(devices, rawSettings(QStringLiteral("COM3")), kText);
    EXPECT_FALSE(outcome.ok());
    // The message names the port and gives the system's reason in brackets.
    EXPECT_EQ(outcome.message(),
              QStringLiteral("打印失败：打印端口 COM3 无法打开（No such file or directory）"));
    // No text is written after the port fails.
    EXPECT_TRUE(devices.texts.empty());
}

TEST(RawTextJobTest, AnOutputThatFailsIsReportedNotSwallowed)
{
    RecordingPrintDevices devices;
    devices.unwritableOutputs << QStringLiteral("LPT1:");
    const PrintOutcome outcome = PrintRawText(devices, rawSettings(QStringLiteral("LPT1:")), kText);
    EXPECT_FALSE(outcome.ok());
    // Only the path is checked in the message; its other wording is left open.
    EXPECT_TRUE(outcome.message().contains(QStringLiteral("LPT1:")));
}

TEST(PrinterJobTest, PassesPaperInTenthsAndEndsTheDocument)
{
    RecordingPrintDevices devices;
    devices.installedPrinters << QStringLiteral("POS58");
    // Paper of 600×2560 mm must reach the device as 6000×25600.
    const PrintOutcome outcome = PrintOnPrinter(devices, QStringLiteral("pos58"), {600, 2560},
                                                [](PrinterCanvas &canvas) {
                                                    canvas.TextOut(0, 0, QStringLiteral("x"));
                                                    return PrintOutcome::done();
                                                });
    ASSERT_TRUE(outcome.ok());
    ASSERT_EQ(devices.jobs.size(), 1u);
    // "pos58" matched the installed "POS58", and the installed spelling is used.
    EXPECT_EQ(devices.jobs[0].printer, QStringLiteral("POS58"));
    EXPECT_EQ(devices.jobs[0].paperTenthsMm, QSize(6000, 25600));
    EXPECT_TRUE(devices.jobs[0].begun);
    EXPECT_TRUE(devices.jobs[0].ended);
}

TEST(PrinterJobTest, AFailedDrawingDropsTheDocument)
{
    RecordingPrintDevices devices;
    // With nothing installed, "0" leads to an empty name, that is, the placeholder.
    const PrintOutcome outcome = PrintOnPrinter(devices, QStringLiteral("0"), {600, 2560},
                                                [](PrinterCanvas &) {
                                                    return PrintOutcome::failed(QStringLiteral("logo.bmp"));
                                                });
    EXPECT_FALSE(outcome.ok());
    ASSERT_EQ(devices.jobs.size(), 1u);
    EXPECT_EQ(devices.jobs[0].printer, QString());  // nothing installed: the placeholder
    EXPECT_TRUE(devices.jobs[0].aborted);
    EXPECT_FALSE(devices.jobs[0].ended);
}

}  // namespace
