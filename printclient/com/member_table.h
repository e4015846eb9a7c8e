#pragma once

#include "printclient/com/dispatch.h"

#include <QLatin1StringView>

#include <span>
#include <vector>

namespace com {

enum class ParamType { Long, Boolean, Text };

struct Param {
    QLatin1StringView name;
    ParamType type;
};

struct Member {
    DispId id;
    QLatin1StringView name;
    std::vector<Param> params;
};

// What a dispatch object knows of its methods: names to ids, and each call's arguments checked
// and converted to the declared types, so a method only ever sees a long, a boolean or a text.
class MemberTable {
public:
    explicit MemberTable(std::vector<Member> members);

    const std::vector<Member> &members() const { return members_; }

    // Member name first, then that member's parameter names, which map to their positions.
    Result idsOfNames(const QStringList &names, std::vector<DispId> *ids) const;
    // kMemberNotFound, kBadParamCount or kTypeMismatch, else kOk with `converted` filled.
    Result convert(DispId id, std::span<const Variant> args, std::vector<Variant> *converted) const;

private:
    const Member *find(DispId id) const;

    std::vector<Member> members_;
};

}  // namespace com
