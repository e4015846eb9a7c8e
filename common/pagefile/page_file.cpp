/*
 * Page files are packed and unpacked as one gzip member built by hand around a raw deflate stream
 * from zlib. compress writes the fixed header with the name flag, then the Adler-32 of the input
 * where gzip keeps its time. After that come the zero-ended name, the deflate body, and a trailer
 * of CRC-32 and size. read checks the header and skips the optional fields, then inflates into a
 * buffer sized from the trailer. It then compares Adler-32, CRC-32 and length; on every error it
 * returns empty data with a ReadError.
 */
#include "common/pagefile/page_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pagefile {

namespace {

// These are gzip's header-CRC, extra, name and comment flag bits; the top three bits are reserved.
constexpr unsigned char kFlagHeaderCrc = 0x02;
constexpr unsigned char kFlagExtra = 0x04;
constexpr unsigned char kFlagName = 0x08;
constexpr unsigned char kFlagComment = 0x10;
constexpr unsigned char kReservedFlags = 0xE0;
// The header is magic, method, flags, the four-byte time field, extra flags and OS; the trailer is
// CRC-32 then size, both little-endian.
constexpr qsizetype kHeaderSize = 10;
constexpr qsizetype kTrailerSize = 8;
// No page comes near this; a larger announced size is a forged or broken file.
constexpr quint32 kLargestPage = 256u * 1024u * 1024u;
// zlib counts in 32-bit units; feed it in slices so any size goes through.
constexpr qsizetype kSlice = 1 << 30;

// The time field is read big-endian, matching appendBigEndian in compress, unlike gzip's own
// little-endian fields.
quint32 readBigEndian(const unsigned char *p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}

quint32 readLittleEndian(const unsigned char *p)
{
    return quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | quint32(p[0]);
}

void appendBigEndian(QByteArray &out, quint32 v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((v >> shift) & 0xFF));
}

void appendLittleEndian(QByteArray &out, quint32 v)
{
    for (int shift = 0; shift <= 24; shift += 8)
        out.append(char((v >> shift) & 0xFF));
}

quint32 adler32Of(QByteArrayView data)
{
    // adler32 and crc32 with a null buffer return their starting values; slicing keeps each count
    // within uInt.
    uLong sum = adler32(0, nullptr, 0);
    for (qsizetype at = 0; at < data.size(); at += kSlice) {
        const qsizetype n = std::min(kSlice, data.size() - at);
        sum = adler32(sum, reinterpret_cast<const Bytef *>(data.data() + at), uInt(n));
    }
    return quint32(sum);
}

quint32 crc32Of(QByteArrayView data)
{
    uLong sum = crc32(0, nullptr, 0);
    for (qsizetype at = 0; at < data.size(); at += kSlice) {
        const qsizetype n = std::min(kSlice, data.size() - at);
        sum = crc32(sum, reinterpret_cast<const Bytef *>(data.data() + at), uInt(n));
    }
    return quint32(sum);
}

class Deflater {
public:
    Deflater()
    {
        // Negative window bits select raw deflate with no zlib wrapper. The test compares the body
        // with compress2 output at the default level.
        ok_ = deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                           Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater()
    {
        if (ok_)
            deflateEnd(&stream_);
    }
    Deflater(const Deflater &) = delete;
    Deflater &operator=(const Deflater &) = delete;

    // Raw deflate data (no zlib header or trailer) of the whole input.
    QByteArray run(QByteArrayView input)
    {
        QByteArray out;
        if (!ok_)
            return out;
        qsizetype consumed = 0;
        int status = Z_OK;
        char chunk[64 * 1024];
        // Input is handed over in slices, and Z_FINISH is used only once the last slice is given;
        // each pass drains up to 64 KiB of output. Empty input asks for Z_FINISH at once and still
        // yields an end-of-stream block.
        while (status != Z_STREAM_END) {
            if (stream_.avail_in == 0 && consumed < input.size()) {
                const qsizetype n = std::min(kSlice, input.size() - consumed);
                stream_.next_in =
                    reinterpret_cast<Bytef *>(const_cast<char *>(input.data() + consumed));
                stream_.avail_in = uInt(n);
                consumed += n;
            }
            const int flush = consumed == input.size() ? Z_FINISH : Z_NO_FLUSH;
            stream_.next_out = reinterpret_cast<Bytef *>(chunk);
            stream_.avail_out = sizeof chunk;
            status = deflate(&stream_, flush);
            if (status == Z_STREAM_ERROR)
                return {};
            out.append(chunk, qsizetype(sizeof chunk - stream_.avail_out));
        }
        return out;
    }

private:
    z_stream stream_{};
    bool ok_ = false;
};

class Inflater {
public:
    Inflater() { ok_ = inflateInit2(&stream_, -MAX_WBITS) == Z_OK; }
    ~Inflater()
    {
        if (ok_)
            inflateEnd(&stream_);
    }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    // Inflates raw deflate data that must end exactly at the end of `input` and
    // produce exactly `expectedSize` bytes.
    ReadResult run(QByteArrayView input, quint32 expectedSize)
    {
        if (!ok_)
            return {{}, ReadError::CorruptData};
        // The buffer is one byte larger than announced, so data longer than the trailer says fills
        // it without reaching stream end. For example, with a size of 9 and real data of 10,
        // Z_BUF_ERROR with no space left gives TrailerMismatch. read has already capped
        // expectedSize, so adding one cannot overflow.
        QByteArray out(qsizetype(expectedSize) + 1, Qt::Uninitialized);
        stream_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.data()));
        stream_.avail_in = uInt(input.size());
        stream_.next_out = reinterpret_cast<Bytef *>(out.data());
        stream_.avail_out = uInt(out.size());
        const int status = inflate(&stream_, Z_FINISH);
        if (status != Z_STREAM_END) {
            // Output space ran out: more data than the trailer announces.
            const bool overflow = status == Z_BUF_ERROR && stream_.avail_out == 0;
            return {{}, overflow ? ReadError::TrailerMismatch : ReadError::CorruptData};
        }
        // Input left after stream end means bytes sit between the deflate data and the trailer.
        if (stream_.avail_in != 0)
            return {{}, ReadError::CorruptData};
        // Shorter output is kept here; read's size comparison reports it.
        out.truncate(qsizetype(stream_.total_out));
        return {out, ReadError::None};
    }

private:
    z_stream stream_{};
    bool ok_ = false;
};

// Offset of the deflate data, or -1 when the optional fields run past `end`.
qsizetype skipOptionalFields(const unsigned char *bytes, qsizetype end)
{
    const unsigned char flags = bytes[3];
    qsizetype at = kHeaderSize;
    if (flags & kFlagExtra) {
        if (at + 2 > end)
            return -1;
        // The extra field's length is two little-endian bytes followed by that many bytes, so a
        // length of 3 skips 5 bytes in all.
        at += 2 + (qsizetype(bytes[at]) | qsizetype(bytes[at + 1]) << 8);
    }
    for (const unsigned char textFlag : {kFlagName, kFlagComment}) {
        if (!(flags & textFlag))
            continue;
        // The name and comment each need their zero before `end`; without it the header counts as
        // truncated.
        while (at < end && bytes[at] != 0)
            ++at;
        if (at >= end)
            return -1;
        ++at;
    }
    // The header CRC is skipped, not compared.
    if (flags & kFlagHeaderCrc)
        at += 2;
    return at <= end ? at : -1;
}

}  // namespace

QByteArray compress(QByteArrayView metafile, const QByteArray &name)
{
    // A zero byte would end the name field early and shift the deflate data.
    const qsizetype zero = name.indexOf('\0');
    // The field is cut at the first zero, and an empty result becomes "1".
    QByteArray field = zero < 0 ? name : name.left(zero);
    if (field.isEmpty())
        field = "1";

    QByteArray out;
    // gzip magic 1F 8B, then method 8 (deflate).
    out.append("\x1F\x8B\x08", 3);
    out.append(char(kFlagName));
    appendBigEndian(out, adler32Of(metafile));
    out.append('\0');  // extra flags
    out.append('\0');  // operating system
    out.append(field);
    out.append('\0');
    out.append(Deflater().run(metafile));
    appendLittleEndian(out, crc32Of(metafile));
    // The size is kept modulo 2^32, as gzip's size field.
    appendLittleEndian(out, quint32(quint64(metafile.size()) & 0xFFFFFFFFu));
    return out;
}

bool isCompressed(QByteArrayView bytes)
{
    // Only the first three bytes decide; read passes anything else through unchanged.
    return bytes.size() >= 3 && bytes.first(3) == QByteArrayView("\x1F\x8B\x08", 3);
}

QString describe(ReadError error)
{
    switch (error) {
    case ReadError::None:
        return QStringLiteral("no error");
    case ReadError::Truncated:
        return QStringLiteral("page file is truncated");
    case ReadError::UnsupportedHeader:
        return QStringLiteral("page file header has unknown flags");
    case ReadError::ChecksumMismatch:
        return QStringLiteral("page file checksum does not match its data");
    case ReadError::CorruptData:
        return QStringLiteral("page file data is corrupt");
    case ReadError::TrailerMismatch:
        return QStringLiteral("page file trailer does not match its data");
    case ReadError::TooLarge:
        return QStringLiteral("page file announces an implausible size");
    }
    return {};
}

ReadResult read(QByteArrayView bytes)
{
    if (!isCompressed(bytes))
        return {bytes.toByteArray(), ReadError::None};
    // A member needs at least a 10-byte header and an 8-byte trailer.
    if (bytes.size() < kHeaderSize + kTrailerSize)
        return {{}, ReadError::Truncated};

    const auto *raw = reinterpret_cast<const unsigned char *>(bytes.data());
    if (raw[3] & kReservedFlags)
        return {{}, ReadError::UnsupportedHeader};
    const qsizetype trailerAt = bytes.size() - kTrailerSize;
    // The optional fields must end at or before the trailer.
    const qsizetype dataAt = skipOptionalFields(raw, trailerAt);
    if (dataAt < 0)
        return {{}, ReadError::Truncated};

    const quint32 expectedAdler = readBigEndian(raw + 4);
    const quint32 expectedCrc = readLittleEndian(raw + trailerAt);
    const quint32 expectedSize = readLittleEndian(raw + trailerAt + 4);
    // The announced size is checked before the inflate buffer of that size plus one is allocated.
    if (expectedSize > kLargestPage)
        return {{}, ReadError::TooLarge};

    ReadResult result = Inflater().run(bytes.sliced(dataAt, trailerAt - dataAt), expectedSize);
    if (!result.ok())
        return result;
    // Adler-32 is checked first, so an ordinary gzip with a real time stamp fails as
    // ChecksumMismatch.
    if (adler32Of(result.data) != expectedAdler)
        return {{}, ReadError::ChecksumMismatch};
    if (crc32Of(result.data) != expectedCrc || quint32(result.data.size()) != expectedSize)
        return {{}, ReadError::TrailerMismatch};
    return result;
}

}  // namespace pagefile
