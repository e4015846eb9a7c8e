/*
 * Defines the result codes as signed 32-bit values. The failure codes have the top bit set, so
 * converting them from their unsigned spelling gives negative numbers.
 */
#pragma once

#include <cstdint>

// Outcomes of our component layer, with the values automation clients know.
namespace com {

using Result = std::int32_t;

inline constexpr Result kOk = 0;
inline constexpr Result kFalse = 1;
inline constexpr Result kNoInterface = static_cast<Result>(0x80004002u);
inline constexpr Result kPointer = static_cast<Result>(0x80004003u);
inline constexpr Result kFail = static_cast<Result>(0x80004005u);
inline constexpr Result kNoAggregation = static_cast<Result>(0x80040110u);
inline constexpr Result kClassNotAvailable = static_cast<Result>(0x80040111u);
inline constexpr Result kClassNotRegistered = static_cast<Result>(0x80040154u);
inline constexpr Result kUnknownName = static_cast<Result>(0x80020006u);
inline constexpr Result kMemberNotFound = static_cast<Result>(0x80020003u);
inline constexpr Result kBadParamCount = static_cast<Result>(0x8002000Eu);
inline constexpr Result kTypeMismatch = static_cast<Result>(0x80020005u);
inline constexpr Result kException = static_cast<Result>(0x80020009u);

// Only the sign counts, so kFalse (1) is a success like kOk, and every failure code above is
// negative.
constexpr bool succeeded(Result result) { return result >= 0; }

}  // namespace com
