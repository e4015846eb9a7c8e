#pragma once

#include "printclient/com/unknown.h"

#include <cstdint>

namespace com {

// Lets a page's host ask whether an object is safe for scripting and initialisation.
class ObjectSafety : public Unknown {
public:
    static constexpr std::uint32_t kSafeForUntrustedCaller = 0x1;
    static constexpr std::uint32_t kSafeForUntrustedData = 0x2;

    virtual Result getInterfaceSafetyOptions(const Guid &iid, std::uint32_t *supported,
                                             std::uint32_t *enabled) = 0;
    virtual Result setInterfaceSafetyOptions(const Guid &iid, std::uint32_t mask,
                                             std::uint32_t enabled) = 0;

protected:
    ~ObjectSafety() = default;
};

// The well-known ids of the standard interfaces.
inline constexpr Guid kIidUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr Guid kIidDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr Guid kIidClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr Guid kIidObjectSafety{0xCB5BDC81, 0x93C1, 0x11CF,
                                       {0x8F, 0x20, 0x00, 0x80, 0x5F, 0x2C, 0xD0, 0x64}};

}  // namespace com
