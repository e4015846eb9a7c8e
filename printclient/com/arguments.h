#pragma once

#include "printclient/com/dispatch.h"

#include <QString>

#include <cstdint>
#include <optional>

// Conversions of script values to the parameter types of our methods, as automation makes them.
// An empty value reads as 0, false or empty text.
namespace com {

// A boolean is -1 or 0; a text is read as a whole number, or as a decimal rounded half to even.
std::optional<std::int32_t> toLong(const Variant &value);
// A number is true when non-zero; a text is "true" or "false" in any case, or a number.
std::optional<bool> toBoolean(const Variant &value);
// A number in decimal; a boolean as -1 or 0.
QString toText(const Variant &value);

}  // namespace com
