#pragma once

#include "common/text/gbk.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cstring>
#include <map>
#include <utility>

// The cells of a worksheet file as the sales windows write it, read back record by record.
struct BiffCell {
    int record;  // 0x0204 LABEL, 0x0203 NUMBER, 0x0201 BLANK
    QString text;
    double number = 0;
};

using BiffSheet = std::map<std::pair<int, int>, BiffCell>;  // by (row, column)

// Empty when the file is missing or does not run from BOF to EOF.
inline BiffSheet readBiffSheet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const auto u16 = [&bytes](qsizetype at) { return int(qFromLittleEndian<quint16>(bytes.constData() + at)); };

    BiffSheet cells;
    qsizetype at = 0;
    bool ended = false;
    while (!ended && at + 4 <= bytes.size()) {
        const int id = u16(at);
        const int length = u16(at + 2);
        const qsizetype data = at + 4;
        if (data + length > bytes.size())
            return {};
        if (id == 0x0204)
            cells[{u16(data), u16(data + 2)}] = {id, gbk::decode(bytes.mid(data + 8, u16(data + 6)))};
        if (id == 0x0203) {
            double value;
            const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + data + 6);
            std::memcpy(&value, &bits, sizeof value);
            cells[{u16(data), u16(data + 2)}] = {id, QString(), value};
        }
        if (id == 0x0201)
            cells[{u16(data), u16(data + 2)}] = {id, QString()};
        ended = id == 0x000A;
        at = data + length;
    }
    return ended && at == bytes.size() ? cells : BiffSheet{};
}
