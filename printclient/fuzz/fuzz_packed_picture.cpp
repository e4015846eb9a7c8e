// A page picture as it comes over the wire, packed or not: unpacked with its checksum checked,
// then played onto a page. A refused unpacking must hand back nothing.
#include "printclient/fuzz/picture_page.h"

#include "common/pagefile/page_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ticketprint::fuzzing::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const pagefile::ReadResult unpacked = pagefile::read(QByteArrayView(data, qsizetype(size)));
    if (!unpacked.ok()) {
        if (!unpacked.data.isEmpty())
            std::abort();
        return 0;
    }
    ticketprint::fuzzing::playOntoPage(unpacked.data);
    return 0;
}
