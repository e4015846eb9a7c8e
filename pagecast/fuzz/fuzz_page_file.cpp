// A page file as the print component meets it: read whatever the bytes are, and check that any
// bytes packed as a page file read back unchanged.
#include "common/pagefile/page_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const pagefile::ReadResult read = pagefile::read(bytes);
    if (!read.ok() && !read.data.isEmpty())
        std::abort();
    const pagefile::ReadResult again = pagefile::read(pagefile::compress(bytes, "fuzz"));
    if (!again.ok() || again.data != bytes)
        std::abort();
    return 0;
}
