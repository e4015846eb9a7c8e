#pragma once

#include "printclient/com/dispatch.h"

#include <QJsonValue>

#include <optional>

// Arguments and results between a page's script and the component, carried as JSON.
namespace printservice {

// null → empty, true/false → boolean, text → text, a number → long, rounded to the nearest
// whole number with a half going to the even one, as automation converts a double. Nothing for
// a number beyond a long, an array or an object.
std::optional<com::Variant> variantFromJson(const QJsonValue &value);

QJsonValue variantToJson(const com::Variant &value);

}  // namespace printservice
