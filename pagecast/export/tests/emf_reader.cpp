/*
 * Splits a metafile into records using each one's type and size words, and reads little-endian
 * fields inside a record at byte offsets counted from its start, type word included. Callers must
 * keep each offset plus the field width within the record's bytes, since the readers do not check.
 */
#include "emf_reader.h"

#include <QtEndian>

namespace emftest {

std::uint32_t Record::u32(int offset) const
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
}

std::int32_t Record::i32(int offset) const
{
    return qFromLittleEndian<std::int32_t>(bytes.constData() + offset);
}

std::uint16_t Record::u16(int offset) const
{
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + offset);
}

// Reads one UTF-16 unit at a time, so `units` counts code units and any terminating zero is
// returned as a character.
QString Record::utf16(int offset, int units) const
{
    QString out;
    for (int i = 0; i < units; ++i)
        out += QChar(u16(offset + 2 * i));
    return out;
}

std::vector<Record> records(const QByteArray &metafile)
{
    std::vector<Record> out;
    qsizetype at = 0;
    while (at + 8 <= metafile.size()) {
        Record r;
        r.type = qFromLittleEndian<std::uint32_t>(metafile.constData() + at);
        r.size = qFromLittleEndian<std::uint32_t>(metafile.constData() + at + 4);
        // A size below 8 cannot hold its own type and size words, and a size of 0 would repeat the
        // same record forever; a record that runs past the data ends the walk instead of being cut
        // short.
        if (r.size < 8 || at + r.size > metafile.size())
            break;
        r.bytes = metafile.mid(at, r.size);
        out.push_back(r);
        at += r.size;
    }
    return out;
}

}  // namespace emftest
