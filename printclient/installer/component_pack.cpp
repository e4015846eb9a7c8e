/*
 * Packs the component library into one zlib stream and unpacks it again. packLibrary compresses in
 * a single call into a buffer sized by compressBound, then trims the buffer. unpackLibrary hands
 * the bytes to a single-use Inflater, which inflates step by step. Any zlib failure, truncation or
 * trailing byte becomes an Unpacked with no data and zlib's message.
 */
#include "printclient/installer/component_pack.h"

#include <zlib.h>

#include <limits>

namespace printsetup {

namespace {

constexpr int kStep = 512;

class Inflater {
public:
    Inflater() { status_ = inflateInit(&stream_); }
    ~Inflater()
    {
        if (status_ == Z_OK)
            inflateEnd(&stream_);
    }
    Inflater(const Inflater &) = delete;
    Inflater &operator=(const Inflater &) = delete;

    Unpacked run(QByteArrayView packed)
    {
        if (status_ != Z_OK)
            return failure(status_);
        // avail_in is a uInt, so a larger input could not be handed over whole; it is refused
        // rather than cut.
        if (packed.size() > qsizetype(std::numeric_limits<uInt>::max()))
            return failure(Z_MEM_ERROR);
        stream_.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.data()));
        stream_.avail_in = uInt(packed.size());
        // Output collects here and is returned only when the stream ends, so a failure part way
        // returns none of it.
        Unpacked result;
        char step[kStep];
        int status = Z_OK;
        while (status != Z_STREAM_END) {
            stream_.next_out = reinterpret_cast<Bytef *>(step);
            stream_.avail_out = kStep;
            status = inflate(&stream_, Z_NO_FLUSH);
            if (status != Z_OK && status != Z_STREAM_END)
                // Z_BUF_ERROR here means the input ran out before the stream ended.
                return failure(status == Z_BUF_ERROR ? Z_DATA_ERROR : status);
            // Appends only what this step produced: with 200 bytes of the 512-byte buffer left
            // unused, 312 bytes are added.
            result.library.append(step, kStep - qsizetype(stream_.avail_out));
        }
        // Bytes after the end of the stream mean the resource is not what was packed.
        if (stream_.avail_in != 0)
            return failure(Z_DATA_ERROR);
        return result;
    }

private:
    Unpacked failure(int status) const
    {
        // zlib's own message is more specific when it has set one; zError gives a generic text for
        // the status.
        return {{}, QString::fromLatin1(stream_.msg ? stream_.msg : zError(status))};
    }

    z_stream stream_{};
    int status_ = Z_OK;
};

}  // namespace

QByteArray packLibrary(QByteArrayView library)
{
    // compressBound is the most compress2 can need, so one call suffices; afterwards size holds
    // the actual length.
    uLongf size = compressBound(uLong(library.size()));
    QByteArray packed(qsizetype(size), Qt::Uninitialized);
    const int status = compress2(reinterpret_cast<Bytef *>(packed.data()), &size,
                                 reinterpret_cast<const Bytef *>(library.data()),
                                 uLong(library.size()), Z_DEFAULT_COMPRESSION);
    if (status != Z_OK)
        return {};
    packed.truncate(qsizetype(size));
    return packed;
}

Unpacked unpackLibrary(QByteArrayView packed)
{
    return Inflater().run(packed);
}

}  // namespace printsetup
