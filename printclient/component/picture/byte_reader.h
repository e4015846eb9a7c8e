#pragma once

#include <QByteArrayView>
#include <QtEndian>

#include <cstdint>

// Little-endian fields of one record of a picture. Every read is checked against the record's
// end: a read outside answers 0 (or no bytes) and marks the reader, so a decoder reads all its
// fields plainly and refuses the record once at the end when any of them was not there.
namespace ticketprint {

class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes) : bytes_(bytes) {}

    qsizetype size() const { return bytes_.size(); }
    bool overran() const { return overran_; }

    // True when `count` bytes from `offset` lie inside the record; safe for any inputs.
    bool holds(qint64 offset, qint64 count) const
    {
        return offset >= 0 && count >= 0 && offset <= bytes_.size() && count <= bytes_.size() - offset;
    }

    std::uint8_t u8(qint64 offset) const { return read<std::uint8_t>(offset); }
    std::uint16_t u16(qint64 offset) const { return read<std::uint16_t>(offset); }
    std::int16_t i16(qint64 offset) const { return read<std::int16_t>(offset); }
    std::uint32_t u32(qint64 offset) const { return read<std::uint32_t>(offset); }
    std::int32_t i32(qint64 offset) const { return read<std::int32_t>(offset); }

    QByteArrayView bytes(qint64 offset, qint64 count) const
    {
        if (!holds(offset, count)) {
            overran_ = true;
            return {};
        }
        return bytes_.sliced(qsizetype(offset), qsizetype(count));
    }

private:
    template <typename T>
    T read(qint64 offset) const
    {
        if (!holds(offset, qint64(sizeof(T)))) {
            overran_ = true;
            return T(0);
        }
        return qFromLittleEndian<T>(bytes_.data() + offset);
    }

    QByteArrayView bytes_;
    mutable bool overran_ = false;
};

}  // namespace ticketprint
