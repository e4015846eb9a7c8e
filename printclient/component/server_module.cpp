/*
 * Counts live objects and server locks in atomics. The library may unload only when both counts
 * are zero.
 */
#include "printclient/component/server_module.h"

#include <atomic>

namespace ticketprint::module {

namespace {

std::atomic<long> liveObjects{0};
std::atomic<long> locks{0};

}  // namespace

void objectCreated() { ++liveObjects; }
void objectDestroyed() { --liveObjects; }

void lockServer(bool lock)
{
    if (lock)
        ++locks;
    else if (locks > 0)
        --locks;
}

bool canUnload()
{
    return liveObjects == 0 && locks == 0;
}

}  // namespace ticketprint::module
