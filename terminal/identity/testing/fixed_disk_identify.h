#pragma once

#include "terminal/identity/disk_identify.h"

#include <QByteArray>

#include <optional>
#include <string_view>

// A disk that answers a given identify block, or nothing.
class FixedDiskIdentify final : public DiskIdentify {
public:
    FixedDiskIdentify() = default;
    explicit FixedDiskIdentify(QByteArray block) : block_(std::move(block)) {}

    // A block whose serial field reads the given text in ATA order, padded with blanks.
    static QByteArray blockWithSerial(std::string_view serial)
    {
        QByteArray field(20, ' ');
        for (std::size_t i = 0; i < serial.size() && i < 20; ++i)
            field[qsizetype(i)] = serial[i];
        QByteArray block(512, '\0');
        for (qsizetype i = 0; i < 20; i += 2) {
            block[20 + i] = field[i + 1];
            block[20 + i + 1] = field[i];
        }
        return block;
    }

    void set(std::optional<QByteArray> block) { block_ = std::move(block); }
    std::optional<QByteArray> identify() const override { return block_; }

private:
    std::optional<QByteArray> block_;
};
