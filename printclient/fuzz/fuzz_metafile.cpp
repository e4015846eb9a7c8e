// A page picture as a web server may answer it, already unpacked: an enhanced or a placeable
// metafile, played onto a page. Error texts are fine; anything else is a finding.
#include "printclient/fuzz/picture_page.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    ticketprint::fuzzing::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    ticketprint::fuzzing::playOntoPage(QByteArrayView(data, qsizetype(size)));
    return 0;
}
