/*
 * Each Open call appends a record to a deque and returns a handle holding a reference to that
 * record, so later writes, flushes and draw calls land in it. The order field takes the value of
 * opened() before the push, numbering every port, text and job in one sequence from 0. The handles
 * refer into this object, so they must not outlive it.
 */
#pragma once

#include "terminal/printing/print_devices.h"

#include <QStringList>

#include <deque>
#include <memory>

// Print devices for tests: every port, text output and printer job is recorded with the bytes
// and draw calls it received, in the order the jobs were opened. Ports, outputs and printers
// can be set up to fail.
class RecordingPrintDevices final : public PrintDevices {
public:
    struct Port {
        int order = 0;
        QString name;
        int inQueue = 0;
        int outQueue = 0;
        int baudRate = 0;
        QList<QByteArray> writes;
        bool closed = false;

        // The writes stay separate, so tests can count the write calls; bytes() joins them in
        // order.
        QByteArray bytes() const { return writes.join(); }
    };

    struct Text {
        int order = 0;
        QString path;
        QByteArray bytes;
        // Each entry is the running total, so two flushed lines give {first, first + second}.
        QList<qsizetype> flushedAt;  // bytes written by each flush
        bool closed = false;
    };

    struct DrawCall {
        enum class Kind { Font, FontSize, Text, Bitmap, EndPage };
        Kind kind;
        int x = 0;
        int y = 0;
        QString text;  // the typeface for Font
        int pointSize = 0;
        QSize bitmapSize;

        // The defaulted equality compares every field, including bitmapSize, so whole call lists
        // can be compared with EXPECT_EQ.
        bool operator==(const DrawCall &) const = default;
    };

    struct Job {
        int order = 0;
        QString printer;  // empty: the placeholder
        QSize paperTenthsMm;
        bool begun = false;
        bool ended = false;
        bool aborted = false;
        QList<DrawCall> calls;

        // Keeps only the TextOut calls, in drawing order.
        QList<DrawCall> texts() const
        {
            QList<DrawCall> out;
            for (const DrawCall &c : calls)
                if (c.kind == DrawCall::Kind::Text)
                    out << c;
            return out;
        }
    };

    // Set-up
    QStringList installedPrinters;
    QString systemDefaultPrinter;
    // OpenPort fails for these names, and also for an empty one.
    QStringList unopenablePorts;
    // They can be written to; both flush and close report the failure.
    QStringList unwritableOutputs;  // open, then fail on close
    int textHeight = 18;            // what TextHeight answers

    // What happened
    std::deque<Port> ports;
    std::deque<Text> texts;
    std::deque<Job> jobs;

    // The next order number: the count of all records opened so far.
    int opened() const { return int(ports.size() + texts.size() + jobs.size()); }

    std::unique_ptr<PortHandle> OpenPort(const QString &name, int inQueue, int outQueue,
                                         int baudRate, QString *error) override
    {
        if (name.isEmpty() || unopenablePorts.contains(name)) {
            // The reason is only written when the caller passes a place for it.
            if (error)
                *error = QStringLiteral("No such file or directory");
            return nullptr;
        }
        ports.push_back({opened(), name, inQueue, outQueue, baudRate, {}, false});
        // The handle keeps a reference to ports.back(). push_back on a deque leaves references to
        // earlier records valid.
        return std::make_unique<RecordedPort>(ports.back());
    }

    std::unique_ptr<TextOutput> OpenTextOutput(const QString &path, QString *error) override
    {
        // Opening a text output never fails here. Failures from unwritableOutputs come later, on
        // flush and close.
        Q_UNUSED(error);
        texts.push_back({opened(), path, {}, {}, false});
        return std::make_unique<RecordedText>(texts.back(), unwritableOutputs.contains(path));
    }

    QStringList printerNames() override { return installedPrinters; }
    QString defaultPrinterName() override { return systemDefaultPrinter; }

    std::unique_ptr<PrinterCanvas> OpenPrinter(const QString &name, QSize paperTenthsMm) override
    {
        // An empty name is recorded as given; it stands for the placeholder.
        jobs.push_back({opened(), name, paperTenthsMm, false, false, false, {}});
        // The text height is copied now, so changing textHeight later does not affect canvases
        // already open.
        return std::make_unique<RecordedCanvas>(jobs.back(), textHeight);
    }

private:
    class RecordedPort final : public PortHandle {
    public:
        explicit RecordedPort(Port &port) : port_(port) {}
        ~RecordedPort() override { ClosePort(); }
        void ClosePort() override { port_.closed = true; }

    protected:
        qint64 write(QByteArrayView bytes, QString *) override
        {
            // The bytes are copied into the record, and the whole size is always reported as
            // written.
            port_.writes << bytes.toByteArray();
            return bytes.size();
        }

    private:
        Port &port_;
    };

    class RecordedText final : public TextOutput {
    public:
        RecordedText(Text &text, bool failing) : text_(text), failing_(failing) {}
        bool write(QByteArrayView bytes, QString *) override
        {
            // Writing always succeeds, even on a failing output.
            text_.bytes.append(bytes.data(), bytes.size());
            return true;
        }
        bool flush(QString *error) override
        {
            // The position is recorded before the failure is reported.
            text_.flushedAt << text_.bytes.size();
            if (failing_ && error)
                *error = QStringLiteral("Input/output error");
            return !failing_;
        }
        bool close(QString *error) override
        {
            // A second close returns true and does not report the failure again.
            if (text_.closed)
                return true;
            text_.closed = true;
            if (failing_ && error)
                *error = QStringLiteral("Input/output error");
            return !failing_;
        }

    private:
        Text &text_;
        bool failing_;
    };

    class RecordedCanvas final : public PrinterCanvas {
    public:
        RecordedCanvas(Job &job, int textHeight) : job_(job), textHeight_(textHeight) {}
        // The assignment yields true, so BeginDoc always succeeds.
        bool BeginDoc(QString *) override { return job_.begun = true; }
        void setFont(const QString &family, int pointSize) override
        {
            job_.calls << DrawCall{DrawCall::Kind::Font, 0, 0, family, pointSize, {}};
        }
        void setFontSize(int pointSize) override
        {
            job_.calls << DrawCall{DrawCall::Kind::FontSize, 0, 0, {}, pointSize, {}};
        }
        int TextHeight(const QString &) override { return textHeight_; }
        void TextOut(int x, int y, const QString &text) override
        {
            job_.calls << DrawCall{DrawCall::Kind::Text, x, y, text, 0, {}};
        }
        void Draw(int x, int y, const QImage &bitmap) override
        {
            // Only the bitmap's size is kept, not its pixels.
            job_.calls << DrawCall{DrawCall::Kind::Bitmap, x, y, {}, 0, bitmap.size()};
        }
        void EndPage() override { job_.calls << DrawCall{DrawCall::Kind::EndPage, 0, 0, {}, 0, {}}; }
        // EndDoc always succeeds.
        bool EndDoc(QString *) override { return job_.ended = true; }
        // Abort leaves `ended` false, so tests can tell a dropped document from a finished one.
        void Abort() override { job_.aborted = true; }

    private:
        Job &job_;
        int textHeight_;
    };
};
