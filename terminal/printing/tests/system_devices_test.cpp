/*
 * Runs the system devices against real objects in a temporary folder. A pseudo-terminal plays a
 * serial printer. A FIFO with a small buffer plays a slow parallel printer. Plain files and PDF
 * output cover the rest. The Qt canvas tests need a QGuiApplication, created once for the suite.
 */
#include "terminal/printing/file_text_output.h"
#include "terminal/printing/qt_printer_canvas.h"
#include "terminal/printing/raw_text_job.h"
#include "terminal/printing/system_print_devices.h"
#include "terminal/session/testing/test_application.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SystemDevicesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ensureTestApplication<QGuiApplication>();
    }

    QTemporaryDir dir;
    // It is declared after dir, so dir.path() exists when it is initialised.
    SystemPrintDevices devices{dir.path()};
};

// A pseudo-terminal stands in for a receipt printer on a serial line.
class PseudoTerminal {
public:
    // If any step fails, slave_ stays empty, which the tests check before going on.
    PseudoTerminal() : master_(::posix_openpt(O_RDWR | O_NOCTTY))
    {
        if (master_ >= 0 && ::grantpt(master_) == 0 && ::unlockpt(master_) == 0)
            slave_ = QString::fromLocal8Bit(::ptsname(master_));
    }
    ~PseudoTerminal()
    {
        if (master_ >= 0)
            ::close(master_);
    }
    const QString &slave() const { return slave_; }
    // Waits up to a second, then returns what a single read of at most 512 bytes brings. The
    // result is empty on timeout or error, so callers loop for longer data.
    QByteArray read() const
    {
        pollfd ready{master_, POLLIN, 0};
        if (::poll(&ready, 1, 1000) <= 0)
            return {};
        char buffer[512];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        return n > 0 ? QByteArray(buffer, n) : QByteArray();
    }

private:
    int master_;
    QString slave_;
};

// A named pipe with a small buffer stands in for a printer that is not a serial line (a
// parallel port) and takes bytes only as fast as it prints them.
class BusyPrinter {
public:
    static constexpr int kBuffer = 4096;

    explicit BusyPrinter(const QString &path) : path_(path)
    {
        // The reader opens without blocking and before any writer, so opening the FIFO does not
        // wait for a writer to appear.
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) == 0)
            reader_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        if (reader_ >= 0)
            ::fcntl(reader_, F_SETPIPE_SZ, kBuffer);
    }
    // The drainer is joined before the reader closes, so the thread never reads a closed
    // descriptor.
    ~BusyPrinter()
    {
        if (drainer_.joinable())
            drainer_.join();
        if (reader_ >= 0)
            ::close(reader_);
    }
    bool ready() const { return reader_ >= 0; }

    // Fills the buffer through a second writer, as a printout still being printed does.
    qsizetype fill() const
    {
        const int writer = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_NONBLOCK);
        qsizetype filled = 0;
        const char chunk[256] = {};
        // The writer does not block, so the loop stops once the pipe is full and the write fails.
        for (ssize_t n; (n = ::write(writer, chunk, sizeof chunk)) > 0;)
            filled += n;
        ::close(writer);
        return filled;
    }

    // Takes one chunk every interval until total bytes have come, then keeps what came.
    void printSlowly(qsizetype total, int chunk, std::chrono::milliseconds interval)
    {
        // received_ is only touched by this thread until the thread is joined.
        drainer_ = std::thread([this, total, chunk, interval] {
            // The thread stops after five seconds even if `total` bytes never came.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            QByteArray buffer(chunk, '\0');
            while (received_.size() < total && std::chrono::steady_clock::now() < giveUp) {
                std::this_thread::sleep_for(interval);
                const ssize_t n = ::read(reader_, buffer.data(), size_t(chunk));
                if (n > 0)
                    received_.append(buffer.constData(), n);
            }
        });
    }
    // Takes what waits in the buffer now, without waiting for more.
    qsizetype takeWaiting()
    {
        char buffer[1024];
        qsizetype taken = 0;
        // Stops when the pipe is empty or has no writer left.
        for (ssize_t n; (n = ::read(reader_, buffer, sizeof buffer)) > 0;)
            taken += n;
        return taken;
    }
    const QByteArray &received()
    {
        // Joining first makes the result complete before it is read.
        if (drainer_.joinable())
            drainer_.join();
        return received_;
    }

private:
    QString path_;
    int reader_ = -1;
    std::thread drainer_;
    QByteArray received_;
};

TEST_F(SystemDevicesTest, ABusyPrinterThatIsNotASerialLineIsWaitedForByThePreamble)
{
    BusyPrinter printer(dir.filePath(QStringLiteral("lp")));
    ASSERT_TRUE(printer.ready());
    // The pipe is full before the port opens, so the preamble's write finds no room and has to
    // wait.
    const qsizetype earlier = printer.fill();
    QString error;
    std::unique_ptr<PortHandle> port = devices.OpenPort(dir.filePath(QStringLiteral("lp")), 10, 10, 9600, &error);
    ASSERT_TRUE(port) << error.toStdString();
    // The printer drains one buffer every 100 ms until the earlier bytes plus the two new ones
    // have come.
    printer.printSlowly(earlier + 2, BusyPrinter::kBuffer, std::chrono::milliseconds(100));
    EXPECT_EQ(port->WritePort(QByteArray("\x1B\x40", 2), &error), 2) << error.toStdString();
    // The last two bytes show the write went through in full rather than failing or being dropped.
    EXPECT_TRUE(printer.received().endsWith(QByteArray("\x1B\x40", 2)));
}

TEST_F(SystemDevicesTest, ASlowPrinterGetsTheWholePrintoutAndOnlyAStalledOneFails)
{
    // The time without progress after which FileTextOutput gives up.
    constexpr int kStallMs = 400;
    // 16 × 4096 = 65536 bytes.
    const QByteArray printout(16 * BusyPrinter::kBuffer, 'x');
    {
        // Some 640 ms of printing in all, never more than 40 ms without taking bytes.
        BusyPrinter printer(dir.filePath(QStringLiteral("slow")));
        ASSERT_TRUE(printer.ready());
        QString error;
        std::unique_ptr<TextOutput> output =
            FileTextOutput::open(dir.filePath(QStringLiteral("slow")), false, &error, kStallMs);
        ASSERT_TRUE(output) << error.toStdString();
        // One 4096-byte buffer every 40 ms drains the 16 buffers in about 640 ms. Each gap stays
        // well below the 400 ms stall limit.
        printer.printSlowly(printout.size(), BusyPrinter::kBuffer, std::chrono::milliseconds(40));
        ASSERT_TRUE(output->write(printout, &error));
        EXPECT_TRUE(output->close(&error)) << error.toStdString();
        EXPECT_EQ(printer.received().size(), printout.size());
    }
    {
        BusyPrinter printer(dir.filePath(QStringLiteral("stalled")));
        ASSERT_TRUE(printer.ready());
        QString error;
        std::unique_ptr<TextOutput> output =
            FileTextOutput::open(dir.filePath(QStringLiteral("stalled")), false, &error, kStallMs);
        ASSERT_TRUE(output) << error.toStdString();
        // Nobody reads this pipe. The write still returns true, and the stall is reported on
        // close.
        ASSERT_TRUE(output->write(printout, &error));
        EXPECT_FALSE(output->close(&error));
        EXPECT_EQ(error, QStringLiteral("设备没有响应"));
    }
    {
        // A printout that stalled stays failed: a printer waking up later gets nothing more,
        // and closing does not wait a second time.
        BusyPrinter printer(dir.filePath(QStringLiteral("woken")));
        ASSERT_TRUE(printer.ready());
        QString error;
        std::unique_ptr<TextOutput> output =
            FileTextOutput::open(dir.filePath(QStringLiteral("woken")), false, &error, kStallMs);
        ASSERT_TRUE(output) << error.toStdString();
        ASSERT_TRUE(output->write(printout, &error));
        // The flush fails after the stall, but takeWaiting shows some bytes had reached the pipe.
        EXPECT_FALSE(output->flush(&error));
        EXPECT_GT(printer.takeWaiting(), 0);
        EXPECT_FALSE(output->close(&error));
        EXPECT_EQ(error, QStringLiteral("设备没有响应"));
        // Nothing more was written during close; it only repeated the failure.
        EXPECT_EQ(printer.takeWaiting(), 0);
    }
}

TEST_F(SystemDevicesTest, SerialPortIsSetTo9600EightNoneOneAndReceivesTheBytes)
{
    PseudoTerminal line;
    ASSERT_FALSE(line.slave().isEmpty());
    QString error;
    std::unique_ptr<PortHandle> port = devices.OpenPort(line.slave(), 10, 10, 9600, &error);
    ASSERT_TRUE(port) << error.toStdString();
    EXPECT_EQ(port->WritePort(QByteArray("\x1B\x40", 2), &error), 2);

    // The settings stay on the line after the port is closed, for the text output that follows.
    const int fd = ::open(line.slave().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(fd, 0);
    termios settings{};
    ASSERT_EQ(::tcgetattr(fd, &settings), 0);
    ::close(fd);
    EXPECT_EQ(::cfgetospeed(&settings), speed_t(B9600));
    EXPECT_EQ(settings.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    EXPECT_EQ(settings.c_iflag & (IXON | IXOFF), tcflag_t(0));
    // The port's bytes come out unchanged at the master side.
    EXPECT_EQ(line.read(), QByteArray("\x1B\x40", 2));
    port->ClosePort();
}

TEST_F(SystemDevicesTest, SerialPrintportGetsThePreambleThenTheTextOnTheSameLine)
{
    PseudoTerminal line;
    ASSERT_FALSE(line.slave().isEmpty());
    // A pseudo-terminal path in raw mode, with no printer name, in the temporary program folder.
    const PrintSettings settings{line.slave(), QStringLiteral("0"), QString(), dir.path()};
    const PrintOutcome outcome = PrintRawText(devices, settings, "slip\r\n");
    ASSERT_TRUE(outcome.ok()) << outcome.message().toStdString();
    QByteArray received;
    // 18 = 12 preamble bytes + 6 bytes of "slip\r\n". At most four reads collect them, in case
    // they arrive split.
    for (int reads = 0; reads < 4 && received.size() < 18; ++reads)
        received += line.read();
    EXPECT_EQ(received, QByteArray("\x1B\x40\x1C\x21\x00\x1B\x74\x00\x1C\x26\x1B\x40", 12) + "slip\r\n");
}

TEST_F(SystemDevicesTest, MissingPortFailsWithTheSystemReason)
{
    QString error;
    // Opening a missing path fails, and the error is filled with the system's reason.
    EXPECT_FALSE(devices.OpenPort(dir.filePath(QStringLiteral("no-such-port")), 10, 10, 9600, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(SystemDevicesTest, AWriteOfMoreThan255BytesIsRefused)
{
    const QString path = dir.filePath(QStringLiteral("port.bin"));
    // Creates the file so the port has something to open.
    QFile(path).open(QIODevice::WriteOnly);
    QString error;
    std::unique_ptr<PortHandle> port = devices.OpenPort(path, 10, 10, 9600, &error);
    ASSERT_TRUE(port) << error.toStdString();
    // 256 bytes are refused with -1 and a reason; 255 bytes are written whole.
    EXPECT_EQ(port->WritePort(QByteArray(256, 'x'), &error), -1);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(port->WritePort(QByteArray(255, 'x'), &error), 255);
}

TEST_F(SystemDevicesTest, EmptyPrintportReplacesOutputpTxtBesideTheProgram)
{
    const QString output = dir.filePath(QStringLiteral("outputp.txt"));
    {
        QFile old(output);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // The earlier content is longer than the new printout, so a leftover tail would show.
        old.write("an earlier, much longer printout\r\n");
    }
    const PrintSettings settings{QString(), QStringLiteral("0"), QString(), dir.path()};
    ASSERT_TRUE(PrintRawText(devices, settings, "slip\r\n").ok());
    // The file holds only the new printout, so it was replaced, not appended to or partly
    // overwritten.
    EXPECT_EQ(readAll(output), QByteArray("slip\r\n"));
}

TEST_F(SystemDevicesTest, MissingDeviceNameFailsAndCreatesNoFile)
{
    // LPT9: maps to /dev/lp8, so the test cannot run where that device exists.
    if (QFile::exists(QStringLiteral("/dev/lp8")))
        GTEST_SKIP() << "this machine has a ninth parallel port";
    const PrintSettings settings{QStringLiteral("LPT9:"), QStringLiteral("0"), QString(), dir.path()};
    const PrintOutcome outcome = PrintRawText(devices, settings, "slip\r\n");
    EXPECT_FALSE(outcome.ok());
    EXPECT_TRUE(outcome.message().contains(QStringLiteral("LPT9:")));
    // A missing device must not be created as a regular file.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/lp8")));
}

TEST_F(SystemDevicesTest, QtCanvasDrawsAPageOffscreen)
{
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // PDF output lets the canvas draw a whole page without a real printer.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    QtPrinterCanvas canvas(std::move(printer));
    QString error;
    ASSERT_TRUE(canvas.BeginDoc(&error)) << error.toStdString();
    canvas.setFontSize(9);
    const int small = canvas.TextHeight(QStringLiteral("汉"));
    canvas.setFontSize(18);
    // A larger font must measure taller.
    EXPECT_GT(canvas.TextHeight(QStringLiteral("汉")), small);
    EXPECT_GT(small, 0);
    canvas.TextOut(0, 0, QStringLiteral("001 下班汇总"));
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::black);
    // The logo sits just below the first line, at the measured height plus three.
    canvas.Draw(30, small + 3, logo);
    canvas.EndPage();
    ASSERT_TRUE(canvas.EndDoc(&error)) << error.toStdString();
    // A finished document begins with the PDF signature.
    EXPECT_TRUE(readAll(pdf).startsWith("%PDF"));
}

TEST_F(SystemDevicesTest, PlaceholderTakesEverythingAndMeasuresText)
{
    // An empty name opens the placeholder.
    std::unique_ptr<PrinterCanvas> canvas = devices.OpenPrinter(QString(), QSize(6000, 25600));
    QString error;
    ASSERT_TRUE(canvas->BeginDoc(&error));
    canvas->setFont(QStringLiteral("宋体"), 9);
    EXPECT_GT(canvas->TextHeight(QStringLiteral("汉")), 0);
    canvas->TextOut(0, 0, QStringLiteral("x"));
    EXPECT_TRUE(canvas->EndDoc(&error));
}

}  // namespace
