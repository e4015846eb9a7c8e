#pragma once

#include <cstdint>

namespace pagecast {

// True in a build with a sanitizer, which reserves far more address space than it uses and
// keeps freed memory aside for a while.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

// The last guard behind the request limits: past this much address space an allocation fails
// as out of memory instead of taking the server's. A normal run reserves a few hundred MiB.
inline constexpr std::uint64_t kAddressSpaceBytes = std::uint64_t(1) << 30;

// Lowers the process's address-space limit to `bytes` (never raises it); does nothing in a
// sanitized build or where the system has no such limit.
void capAddressSpace(std::uint64_t bytes);

}  // namespace pagecast
