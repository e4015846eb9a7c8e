/*
 * Opens the workstation's real print devices. Printport names and paths go through
 * resolvePrintport() with the program folder. Ports then open through PosixPort at the given baud
 * rate, and text outputs through FileTextOutput. Printers are listed and opened through
 * QPrinterInfo and QPrinter.
 */
#include "terminal/printing/system_print_devices.h"

#include "terminal/printing/device_paths.h"
#include "terminal/printing/file_text_output.h"
#include "terminal/printing/posix_port.h"
#include "terminal/printing/qt_printer_canvas.h"

#include <QPageSize>
#include <QPrinterInfo>

// The queue sizes are ignored here; only the resolved path and the baud rate reach PosixPort.
std::unique_ptr<PortHandle> SystemPrintDevices::OpenPort(const QString &name, int, int,
                                                         int baudRate, QString *error)
{
    return PosixPort::open(resolvePrintport(name, programFolder_).path, baudRate, error);
}

std::unique_ptr<TextOutput> SystemPrintDevices::OpenTextOutput(const QString &path, QString *error)
{
    const DevicePath device = resolvePrintport(path, programFolder_);
    // The flag tells FileTextOutput whether the path came from a device name such as LPT1 rather
    // than a file path.
    return FileTextOutput::open(device.path, device.isDeviceName, error);
}

QStringList SystemPrintDevices::printerNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString SystemPrintDevices::defaultPrinterName()
{
    return QPrinterInfo::defaultPrinterName();
}

std::unique_ptr<PrinterCanvas> SystemPrintDevices::OpenPrinter(const QString &name,
                                                               QSize paperTenthsMm)
{
    // With no printer name, drawing goes to a placeholder canvas that still accepts calls and
    // measures text.
    if (name.isEmpty())
        return std::make_unique<PlaceholderCanvas>();
    auto printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(name),
                                              QPrinter::HighResolution);
    // Tenths of millimetres become millimetres, so 6000×25600 gives a 600×2560 mm page. ExactMatch
    // keeps this custom size instead of snapping to a standard one.
    printer->setPageSize(QPageSize(QSizeF(paperTenthsMm.width() / 10.0,
                                          paperTenthsMm.height() / 10.0),
                                   QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    printer->setPageOrientation(QPageLayout::Portrait);
    printer->setPaperSource(QPrinter::Auto);
    printer->setDuplex(QPrinter::DuplexNone);
    printer->setCopyCount(1);
    return std::make_unique<QtPrinterCanvas>(std::move(printer));
}
