#pragma once

#include "terminal/printing/print_devices.h"

// The devices of this workstation: ports and files through POSIX, printers through CUPS.
class SystemPrintDevices final : public PrintDevices {
public:
    // Relative Printport paths are taken from the program folder.
    explicit SystemPrintDevices(QString programFolder) : programFolder_(std::move(programFolder)) {}

    std::unique_ptr<PortHandle> OpenPort(const QString &name, int inQueue, int outQueue,
                                         int baudRate, QString *error) override;
    std::unique_ptr<TextOutput> OpenTextOutput(const QString &path, QString *error) override;
    QStringList printerNames() override;
    QString defaultPrinterName() override;
    std::unique_ptr<PrinterCanvas> OpenPrinter(const QString &name, QSize paperTenthsMm) override;

private:
    QString programFolder_;
};
