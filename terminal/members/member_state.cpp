/*
 * Maps a member onto the top panel's four labels, or resets them when no member is identified.
 */
#include "terminal/members/member_state.h"

MemberLabelTexts RefreshMemberLabels(const MemberState &member)
{
    if (!member.identified)
        return {QStringLiteral("N/A"), QString(), QString(), QString()};
    return {member.cardType, member.code, member.points, member.amount};
}
