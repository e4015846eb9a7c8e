/*
 * Checks that an identified member's card type, code, points and amount fill the four labels in
 * that order, and that clearing the flag alone resets them.
 */
#include "terminal/members/member_state.h"

#include <gtest/gtest.h>

namespace {

TEST(MemberLabels, ShowTheMemberOrResetToNotApplicable)
{
    MemberState member{true, QStringLiteral("7"), QStringLiteral("8800001"), QStringLiteral("120"),
                       QStringLiteral("35.5"), QStringLiteral("金卡")};
    const MemberLabelTexts shown = RefreshMemberLabels(member);
    EXPECT_EQ(shown.Label101, QStringLiteral("金卡"));
    EXPECT_EQ(shown.Label12, QStringLiteral("8800001"));
    EXPECT_EQ(shown.Label14, QStringLiteral("120"));
    EXPECT_EQ(shown.Label16, QStringLiteral("35.5"));

    // The other fields stay filled, so only the flag decides the reset.
    member.identified = false;
    const MemberLabelTexts reset = RefreshMemberLabels(member);
    EXPECT_EQ(reset.Label101, QStringLiteral("N/A"));
    EXPECT_TRUE(reset.Label12.isEmpty() && reset.Label14.isEmpty() && reset.Label16.isEmpty());
}

}  // namespace
