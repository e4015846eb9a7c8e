#pragma once

#include "common/text/gbk.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <cstring>

// The records a worksheet file is expected to hold, built independently of the writer.
namespace biff {

inline QByteArray u16(int value)
{
    char bytes[2];
    qToLittleEndian(quint16(value), bytes);
    return QByteArray(bytes, 2);
}

inline QByteArray bof()
{
    return QByteArray::fromHex("090808000000100000000000");
}

inline QByteArray eof()
{
    return QByteArray::fromHex("0a000000");
}

inline QByteArray label(int row, int column, const QString &text)
{
    const QByteArray bytes = gbk::encode(text);
    return u16(0x0204) + u16(8 + int(bytes.size())) + u16(row) + u16(column) + u16(0)
           + u16(int(bytes.size())) + bytes;
}

inline QByteArray number(int row, int column, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    return u16(0x0203) + u16(14) + u16(row) + u16(column) + u16(0) + QByteArray(bytes, 8);
}

inline QByteArray blank(int row, int column)
{
    return u16(0x0201) + u16(6) + u16(row) + u16(column) + u16(0x17);
}

// Hex with spaces, so that a failed comparison shows where the bytes part.
inline std::string hex(const QByteArray &bytes)
{
    return bytes.toHex(' ').toStdString();
}

}  // namespace biff
