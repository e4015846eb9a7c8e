/*
 * Converts single JSON values to and from com::Variant for the calls a page makes.
 */
#include "printclient/service/variant_json.h"

#include <cmath>
#include <limits>

namespace printservice {

std::optional<com::Variant> variantFromJson(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Null: return com::Variant{};
    case QJsonValue::Bool: return com::Variant{value.toBool()};
    case QJsonValue::String: return com::Variant{value.toString()};
    case QJsonValue::Double: {
        // nearbyint rounds in the current mode, which by default sends halves to even: 2.5 becomes
        // 2 and 3.5 becomes 4.
        const double rounded = std::nearbyint(value.toDouble());
        // Written as a negated range test, so NaN is also refused. 1e12 fails the upper bound.
        if (!(rounded >= std::numeric_limits<std::int32_t>::min()
              && rounded <= std::numeric_limits<std::int32_t>::max()))
            return std::nullopt;
        return com::Variant{static_cast<std::int32_t>(rounded)};
    }
    default: return std::nullopt;
    }
}

QJsonValue variantToJson(const com::Variant &value)
{
    // An empty Variant becomes JSON null, and every other held type goes through QJsonValue's own
    // constructor.
    return std::visit(
        [](const auto &held) -> QJsonValue {
            using Held = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<Held, std::monostate>)
                return QJsonValue::Null;
            else
                return QJsonValue(held);
        },
        value);
}

}  // namespace printservice
