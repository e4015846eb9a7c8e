#pragma once

struct MemberState;

// The member lookup window of the member command.
class MemberWindow {
public:
    virtual ~MemberWindow() = default;

    // Shows the window modally. A successful lookup fills the member and sets its flag, even
    // when the cashier then cancels; answers true only when the cashier confirmed the member.
    virtual bool identifyMember(MemberState &member) = 0;
};
