/*
 * Tightens the process's soft address-space limit once at startup.
 */
#include "pagecast/run/address_space.h"

#if defined(__unix__)
#include <sys/resource.h>
#endif

namespace pagecast {

void capAddressSpace(std::uint64_t bytes)
{
    if constexpr (kSanitizedBuild)
        return;
#if defined(__unix__)
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0)
        return;
    if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur <= bytes)
        return;
    // The soft limit may not exceed the hard one, so it is capped at rlim_max; a failing setrlimit
    // is ignored.
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY || bytes < limit.rlim_max ? rlim_t(bytes) : limit.rlim_max;
    setrlimit(RLIMIT_AS, &limit);
#else
    (void)bytes;
#endif
}

}  // namespace pagecast
