#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>

// Two pseudo-terminals joined by socat: what is written to the printer's end comes out at the
// host's end, as over a serial cable to a receipt printer.
class SerialCable {
public:
    SerialCable(const QString &socat, const QString &folder);
    ~SerialCable();
    SerialCable(const SerialCable &) = delete;
    SerialCable &operator=(const SerialCable &) = delete;

    // Waits for both ends and opens the host's; false with the reason when they do not come.
    bool connect(QString *why);

    const QString &printerEnd() const { return printerEnd_; }
    // What arrives at the host's end until `size` bytes have come or the line stays quiet.
    QByteArray receive(qsizetype size);

private:
    QProcess socat_;
    QString printerEnd_;
    QString hostEnd_;
    int host_ = -1;
};
