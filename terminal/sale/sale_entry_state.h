#pragma once

#include "terminal/members/member_state.h"
#include "terminal/sale/current_item.h"

#include <QString>

// The current sale of the main window, kept by its sale entry.
struct SaleEntryState {
    QString saleNumber;
    bool multiItem = false;
    MemberState member;
    bool wholesale = false;
    QString partnerId;
    QString partnerName;
    CurrentItem item;
};
