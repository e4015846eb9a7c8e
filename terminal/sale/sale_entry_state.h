#pragma once

#include "terminal/members/member_state.h"

#include <QString>

// The current sale as the main window holds it.
struct SaleEntryState {
    QString saleNumber;
    bool multiItem = false;
    MemberState member;
    bool wholesale = false;
    QString partnerId;
};
