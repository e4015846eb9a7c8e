/*
 * Builds the test printout for each output mode. Raw mode sends the port preamble and two centred
 * GBK lines to a port, or through a text output when Printport is kPlainParallelPort. Printer mode
 * draws a title and the local time through PrintOnPrinter. Each failure returns a PrintOutcome
 * that names the port or output and gives the reason.
 */
#include "terminal/printing/print_test.h"

#include "common/text/byte_fields.h"
#include "common/text/gbk.h"
#include "terminal/printing/printer_job.h"
#include "terminal/printing/raw_text_job.h"
#include "terminal/session/regional_formats.h"

#include <memory>

namespace {

constexpr int kCentreWidth = 30;
const QString kMaker = QStringLiteral("Tarnwick软件科技");
const QString kTestPrint = QStringLiteral("测试打印");
const QString kPrinterTitle = QStringLiteral("Tarnwick软件科技 打印测试");

// Centred works on the encoded bytes, so a Chinese character takes two of the kCentreWidth
// columns. Each line ends with a carriage return only.
QByteArray centredLine(const QString &text)
{
    return Centred(gbk::encode(text), kCentreWidth) + '\r';
}

PrintOutcome portFailure(const QString &Printport, const QString &what, const QString &error)
{
    return PrintOutcome::failed(QStringLiteral("打印端口 %1 %2（%3）").arg(Printport, what, error));
}

PrintOutcome testOnPort(PrintDevices &devices, const QString &Printport)
{
    // The test page has no file to fall back on.
    if (Printport.isEmpty())
        return PrintOutcome::failed(QStringLiteral("Link.ini 中没有设置打印端口 Printport"));
    QString error;
    const std::unique_ptr<PortHandle> port =
        devices.OpenPort(Printport, kPortQueueSize, kPortQueueSize, kPortBaudRate, &error);
    if (!port)
        return portFailure(Printport, QStringLiteral("无法打开"), error);
    QList<QByteArray> writes = PortPreamble();
    writes << centredLine(kMaker) << centredLine(kTestPrint);
    for (const QByteArray &bytes : writes) {
        // A short write is a failure. An empty error then means the device timed out. The port
        // closes with its handle on this early return.
        if (port->WritePort(bytes, &error) != bytes.size())
            return portFailure(Printport, QStringLiteral("写入失败"),
                               error.isEmpty() ? QStringLiteral("设备没有响应") : error);
    }
    port->ClosePort();
    return PrintOutcome::done();
}

PrintOutcome testOnTextOutput(PrintDevices &devices, const QString &Printport)
{
    QString error;
    const std::unique_ptr<TextOutput> output = devices.OpenTextOutput(Printport, &error);
    if (!output)
        return PrintOutcome::failed(QStringLiteral("打印输出 %1 无法打开（%2）").arg(Printport, error));
    // Each line is flushed on its own, so a stalled device fails before the second line is queued.
    // The short-circuit stops at the first failure with that call's reason in error.
    const bool written = output->write(centredLine(kMaker), &error) && output->flush(&error)
        && output->write(centredLine(kTestPrint), &error) && output->flush(&error)
        && output->close(&error);
    if (!written)
        return PrintOutcome::failed(QStringLiteral("打印输出 %1 写入失败（%2）").arg(Printport, error));
    return PrintOutcome::done();
}

PrintOutcome testOnPrinter(PrintDevices &devices, const QString &Printername, const Clock &clock)
{
    // The stamp is taken once, before the job starts, using the regional date and time formats.
    const QString stamp = clock.now().toString(kShortDateFormat + u' ' + kLongTimeFormat);
    // PrintOnPrinter scales the 400 by 200 size by ten for the printer.
    return PrintOnPrinter(devices, Printername, {400, 200}, [&](PrinterCanvas &canvas) {
        canvas.setFont(QStringLiteral("宋体"), 9);
        // Centred on bytes and decoded again, so the title lines up like the raw-mode lines.
        canvas.TextOut(0, 0, gbk::decode(Centred(gbk::encode(kPrinterTitle), kCentreWidth)));
        const int height = canvas.TextHeight(QStringLiteral("汉"));
        // The second line sits one text height of a Chinese character, plus 5 device units, below
        // the first.
        canvas.TextOut(0, height + 5, gbk::decode(Centred(gbk::encode(stamp), kCentreWidth)));
        canvas.EndPage();
        return PrintOutcome::done();
    });
}

}  // namespace

PrintOutcome PrintTestPage(PrintDevices &devices, const PrintSettings &settings,
                           const Clock &localClock)
{
    switch (outputModeOf(settings)) {
    case OutputMode::RawText:
        // Only the exact kPlainParallelPort text uses a text output. Every other raw port, an
        // empty one included, goes to testOnPort.
        return settings.Printport == kPlainParallelPort ? testOnTextOutput(devices, settings.Printport)
                                                        : testOnPort(devices, settings.Printport);
    case OutputMode::Printer:
        return testOnPrinter(devices, settings.Printername, localClock);
    case OutputMode::Nothing:
        break;
    }
    // Nothing mode counts as done, so the caller shows no message.
    return PrintOutcome::done();
}
