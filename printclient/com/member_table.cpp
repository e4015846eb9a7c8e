/*
 * Checks calls against a fixed list of members. idsOfNames maps a member name and its parameter
 * names to ids. convert checks the argument count of the member found by id, then turns each
 * argument into the parameter's declared type through the toLong, toBoolean and toText helpers.
 */
#include "printclient/com/member_table.h"

#include "printclient/com/arguments.h"

#include <algorithm>

namespace com {

namespace {

// Returns nullopt only when the long or boolean helper refuses the value, and convert reports that
// as kTypeMismatch. Text always converts. The final return covers a type value outside the three
// enumerators.
std::optional<Variant> convertTo(ParamType type, const Variant &value)
{
    switch (type) {
    case ParamType::Long:
        if (const std::optional<std::int32_t> number = toLong(value))
            return Variant(*number);
        return std::nullopt;
    case ParamType::Boolean:
        if (const std::optional<bool> flag = toBoolean(value))
            return Variant(*flag);
        return std::nullopt;
    case ParamType::Text:
        return Variant(toText(value));
    }
    return std::nullopt;
}

}  // namespace

MemberTable::MemberTable(std::vector<Member> members) : members_(std::move(members)) {}

Result MemberTable::idsOfNames(const QStringList &names, std::vector<DispId> *ids) const
{
    if (!ids)
        return kPointer;
    // Every slot starts as kUnknownDispId, so names that match nothing stay marked even when the
    // call fails. When the member name is unknown, no parameter name is looked up at all.
    ids->assign(names.size(), kUnknownDispId);
    if (names.isEmpty())
        return kUnknownName;
    const auto member = std::find_if(members_.begin(), members_.end(), [&](const Member &m) {
        return names.front().compare(m.name, Qt::CaseInsensitive) == 0;
    });
    if (member == members_.end())
        return kUnknownName;
    (*ids)[0] = member->id;
    Result result = kOk;
    // A parameter's id is its position in the member's list. An unknown parameter name makes the
    // result kUnknownName, but the loop goes on, so later names still get their positions.
    for (qsizetype i = 1; i < names.size(); ++i) {
        const auto param = std::find_if(member->params.begin(), member->params.end(), [&](const Param &p) {
            return names[i].compare(p.name, Qt::CaseInsensitive) == 0;
        });
        if (param == member->params.end())
            result = kUnknownName;
        else
            (*ids)[i] = DispId(param - member->params.begin());
    }
    return result;
}

Result MemberTable::convert(DispId id, std::span<const Variant> args,
                            std::vector<Variant> *converted) const
{
    const Member *member = find(id);
    if (!member)
        return kMemberNotFound;
    // Counts must match exactly, because a member has no optional parameters.
    if (args.size() != member->params.size())
        return kBadParamCount;
    converted->clear();
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::optional<Variant> value = convertTo(member->params[i].type, args[i]);
        if (!value)
            return kTypeMismatch;
        converted->push_back(std::move(*value));
    }
    return kOk;
}

const Member *MemberTable::find(DispId id) const
{
    const auto member = std::find_if(members_.begin(), members_.end(),
                                     [&](const Member &m) { return m.id == id; });
    return member == members_.end() ? nullptr : &*member;
}

}  // namespace com
