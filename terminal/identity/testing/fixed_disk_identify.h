#pragma once

#include "terminal/identity/disk_identify.h"

#include <QByteArray>

#include <optional>

// A disk that answers a given identify block, or nothing, and a given readable serial.
class FixedDiskIdentify final : public DiskIdentify {
public:
    FixedDiskIdentify() = default;
    explicit FixedDiskIdentify(QByteArray block) : block_(std::move(block)) {}

    // A block whose 20-byte serial field reads the given bytes, padded with blanks, stored as
    // the drive sends them: the two bytes of every word swapped.
    static QByteArray blockWithSerial(const QByteArray &serial)
    {
        const QByteArray field = serial.leftJustified(20, ' ', true);
        QByteArray block(512, '\0');
        for (qsizetype i = 0; i < 20; i += 2) {
            block[20 + i] = field[i + 1];
            block[20 + i + 1] = field[i];
        }
        return block;
    }

    void set(std::optional<QByteArray> block) { block_ = std::move(block); }
    void setReadableSerial(QByteArray serial) { readableSerial_ = std::move(serial); }
    std::optional<QByteArray> identify() const override { return block_; }
    QByteArray readableSerial() const override { return readableSerial_; }

private:
    std::optional<QByteArray> block_;
    QByteArray readableSerial_;
};
