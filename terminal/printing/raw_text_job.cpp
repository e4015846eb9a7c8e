/*
 * Carries a raw text printout to its destination. When the port setting names a port other than
 * the plain parallel one, a preamble is first written to that port through a separately opened
 * handle. The handle is closed before the text output opens the same name. Any failing step ends
 * the job with a failure naming the port or output and the reason.
 */
#include "terminal/printing/raw_text_job.h"

#include "terminal/session/program_folder.h"

#include <memory>

const QList<QByteArray> &PortPreamble()
{
    static const QList<QByteArray> preamble{
        QByteArray("\x1B\x40", 2),
        QByteArray("\x1C\x21\x00", 3),
        QByteArray("\x1B\x74\x00", 3),
        QByteArray("\x1C\x26", 2),
        QByteArray("\x1B\x40", 2),
    };
    return preamble;
}

bool PreambleApplies(const QString &Printport)
{
    // The match is exact and case-sensitive, so "lpt1:" or "LPT1" still gets the preamble. An
    // empty port means the output file, which takes none.
    return !Printport.isEmpty() && Printport != kPlainParallelPort;
}

PrintOutcome SendPortPreamble(PrintDevices &devices, const QString &Printport)
{
    QString error;
    const std::unique_ptr<PortHandle> port =
        devices.OpenPort(Printport, kPortQueueSize, kPortQueueSize, kPortBaudRate, &error);
    if (!port)
        return PrintOutcome::failed(QStringLiteral("打印端口 %1 无法打开（%2）").arg(Printport, error));
    for (const QByteArray &command : PortPreamble()) {
        // A printer that takes not even its preamble would not take the printout either.
        if (port->WritePort(command, &error) != command.size()) {
            if (error.isEmpty())
                error = QStringLiteral("设备没有响应");
            return PrintOutcome::failed(QStringLiteral("打印端口 %1 写入失败（%2）").arg(Printport, error));
        }
    }
    port->ClosePort();
    return PrintOutcome::done();
}

QString RawOutputPath(const PrintSettings &settings)
{
    return settings.Printport.isEmpty() ? fileInFolder(settings.programFolder, kOutputFileName)
                                        : settings.Printport;
}

PrintOutcome PrintRawText(PrintDevices &devices, const PrintSettings &settings, QByteArrayView text)
{
    if (PreambleApplies(settings.Printport)) {
        const PrintOutcome preamble = SendPortPreamble(devices, settings.Printport);
        if (!preamble.ok())
            return preamble;
    }
    const QString path = RawOutputPath(settings);
    QString error;
    const std::unique_ptr<TextOutput> output = devices.OpenTextOutput(path, &error);
    if (!output)
        return PrintOutcome::failed(QStringLiteral("打印输出 %1 无法打开（%2）").arg(path, error));
    // close runs only after a successful write, and a failed write reports its own error.
    if (!output->write(text, &error) || !output->close(&error))
        return PrintOutcome::failed(QStringLiteral("打印输出 %1 写入失败（%2）").arg(path, error));
    return PrintOutcome::done();
}
