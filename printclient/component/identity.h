/*
 * Fixed identifiers the component registers under and answers to: the type library, interface and
 * class GUIDs, the programmatic name, the help strings, and the type library's version and locale.
 */
#pragma once

#include "printclient/com/guid.h"

#include <cstdint>

// Who the component is to its clients and to the registry.
namespace ticketprint {

inline constexpr com::Guid kLibid{0x3F1A8C52, 0x7D4E, 0x4B19, {0xA6, 0xC3, 0x58, 0xE2, 0xB0, 0x7D, 0x91, 0x4F}};
inline constexpr com::Guid kIid{0xB84C1E07, 0x2A9D, 0x4F63, {0x8E, 0x15, 0xC7, 0xD0, 0x3A, 0x96, 0xF2, 0x51}};
inline constexpr com::Guid kClsid{0x5E92D3A8, 0xC147, 0x4B0E, {0x9F, 0x26, 0x1A, 0xD8, 0x4C, 0x7E, 0x3B, 0x60}};

// The name clients can create the object by instead of kClsid.
inline constexpr char kProgId[] = "Ticketprint.ticketprint58";
inline constexpr char kClassHelp[] = "ticketprint58 Object";
inline constexpr char kTypeLibName[] = "Ticketprint";
inline constexpr char kTypeLibHelp[] = "Ticketprint Library";
inline constexpr char kTypeLibVersion[] = "1.0";
inline constexpr std::uint32_t kTypeLibLocale = 0x0409;

}  // namespace ticketprint
