#pragma once

#include "printclient/com/unknown.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace com {

using DispId = std::int32_t;
inline constexpr DispId kUnknownDispId = -1;

// The values a script passes and gets back: empty, long, boolean or text.
using Variant = std::variant<std::monostate, std::int32_t, bool, QString>;

struct ErrorInfo {
    QString source;
    QString description;
};

// Late-bound calls. idsOfNames maps a member name (any case) and then its parameter names to
// ids; unknown names answer kUnknownName with kUnknownDispId in their place. invoke takes the
// arguments in the method's parameter order and converts them as automation does: an int where
// a boolean is wanted is true when non-zero, a numeric text where a long is wanted is read as
// that number, anything else is kTypeMismatch. A wrong count answers kBadParamCount, an unknown
// id kMemberNotFound, a failing method kException with its message in error->description.
class Dispatch : public Unknown {
public:
    virtual Result idsOfNames(const QStringList &names, std::vector<DispId> *ids) = 0;
    virtual Result invoke(DispId id, std::span<const Variant> args, Variant *result,
                          ErrorInfo *error) = 0;

protected:
    ~Dispatch() = default;
};

}  // namespace com
