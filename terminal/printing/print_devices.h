#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

// The devices every printout reaches: a port written directly (the printer preamble and the
// raw print test), a text output bound to a device or file, and the system's printers.
// Failures come back as values with a reason; nothing here throws.

// An open port; closed by ClosePort or when the handle goes.
class PortHandle {
public:
    static constexpr int kMaxWrite = 255;

    virtual ~PortHandle() = default;

    // Writes in one call; answers the bytes written (fewer when the device timed out),
    // or -1 with the reason. More than kMaxWrite bytes is refused.
    qint64 WritePort(QByteArrayView bytes, QString *error)
    {
        if (bytes.size() > kMaxWrite) {
            if (error)
                *error = QStringLiteral("一次写入超过 %1 字节").arg(kMaxWrite);
            return -1;
        }
        return write(bytes, error);
    }

    virtual void ClosePort() = 0;

protected:
    virtual qint64 write(QByteArrayView bytes, QString *error) = 0;
};

// A text file or device opened for one printout; bytes are kept until flushed or closed.
class TextOutput {
public:
    virtual ~TextOutput() = default;
    virtual bool write(QByteArrayView bytes, QString *error) = 0;
    virtual bool flush(QString *error) = 0;
    // Flushes and closes; later calls do nothing.
    virtual bool close(QString *error) = 0;
};

// The page of a printer job. Coordinates are device units of the printer; the font size is in
// points; text is drawn with its top-left corner at the given point.
class PrinterCanvas {
public:
    virtual ~PrinterCanvas() = default;
    virtual bool BeginDoc(QString *error) = 0;
    virtual void setFont(const QString &family, int pointSize) = 0;
    virtual void setFontSize(int pointSize) = 0;
    virtual int TextHeight(const QString &text) = 0;
    virtual void TextOut(int x, int y, const QString &text) = 0;
    virtual void Draw(int x, int y, const QImage &bitmap) = 0;
    virtual void EndPage() = 0;
    virtual bool EndDoc(QString *error) = 0;
    // Drops the document after a failure while drawing.
    virtual void Abort() = 0;
};

class PrintDevices {
public:
    virtual ~PrintDevices() = default;

    // Opens the named port for reading and writing, not shared, and sets it up as a serial
    // line where it is one. Nothing, with the reason, when it cannot be opened.
    virtual std::unique_ptr<PortHandle> OpenPort(const QString &name, int inQueue, int outQueue,
                                                 int baudRate, QString *error) = 0;

    // A text output on a device name or file path, created or emptied.
    virtual std::unique_ptr<TextOutput> OpenTextOutput(const QString &path, QString *error) = 0;

    // Installed printers in the order the system lists them, and the system's default.
    virtual QStringList printerNames() = 0;
    virtual QString defaultPrinterName() = 0;

    // A job on the named printer with the paper in tenths of a millimetre, portrait, default
    // bin, no duplex, one copy. An empty name is the placeholder that outputs nothing.
    virtual std::unique_ptr<PrinterCanvas> OpenPrinter(const QString &name,
                                                       QSize paperTenthsMm) = 0;
};
