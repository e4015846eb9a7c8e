// A receipt printer on a serial line, played by socat: the receipt goes through the system's
// devices to a pseudo-terminal, and the far end must get exactly what a printer on the line
// would, set up as 9600 baud 8N1.
#include "terminal/printing/receipts/receipt_layout.h"
#include "terminal/printing/receipts/sale_receipt_printing.h"
#include "common/testing/system_tools.h"
#include "terminal/printing/receipts/tests/receipt_fixture.h"
#include "terminal/printing/receipts/tests/serial_cable.h"

#include "terminal/printing/system_print_devices.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

const QByteArray kPreamble("\x1B\x40\x1C\x21\x00\x1B\x74\x00\x1C\x26\x1B\x40", 12);

TEST_F(ReceiptTest, SerialReceiptPrinterGetsThePreambleAndTheReceiptAt9600EightNoneOne)
{
    const QString socat = findSystemTool({QStringLiteral("socat")});
    REQUIRE_SYSTEM_TOOL(!socat.isEmpty(), "socat");
    openStore();
    SerialCable cable(socat, dir.path());
    QString why;
    ASSERT_TRUE(cable.connect(&why)) << why.toStdString();

    SystemPrintDevices devices(dir.path());
    const PrintOutcome outcome = PrintSaleReceipt(
        *dm, settings(QStringLiteral("0"), cable.printerEnd()), localClock, devices, true, texts());
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();

    const QByteArray expected =
        kPreamble + expectedRawReceipt(QStringLiteral("member_receipt.txt"));
    EXPECT_TRUE(SameReceiptBytes(cable.receive(expected.size() + 1), expected));

    const int line =
        ::open(QFile::encodeName(cable.printerEnd()).constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(line, 0);
    termios settings{};
    ASSERT_EQ(::tcgetattr(line, &settings), 0);
    ::close(line);
    EXPECT_EQ(::cfgetospeed(&settings), speed_t(B9600));
    EXPECT_EQ(::cfgetispeed(&settings), speed_t(B9600));
    EXPECT_EQ(settings.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), tcflag_t(0));
    // Raw: the printer's bytes pass untouched, CR LF included.
    EXPECT_EQ(settings.c_oflag & OPOST, tcflag_t(0));
}

}  // namespace
