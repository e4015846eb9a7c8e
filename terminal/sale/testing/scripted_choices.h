#pragma once

#include "terminal/members/member_state.h"
#include "terminal/members/member_window.h"
#include "terminal/sale/item_picker.h"
#include "terminal/sale/partner_picker.h"

#include <QStringList>

#include <deque>
#include <optional>

// The pickers and the member window of a sale, answering from a script and recording what
// they were asked. Unscripted, each closes without a choice.
class ScriptedItemPicker final : public ItemPicker {
public:
    std::optional<QString> chooseItem(const QString &text) override
    {
        searched << text;
        if (choices.empty())
            return std::nullopt;
        std::optional<QString> choice = choices.front();
        choices.pop_front();
        return choice;
    }

    std::deque<std::optional<QString>> choices;
    QStringList searched;
};

class ScriptedPartnerPicker final : public PartnerPicker {
public:
    std::optional<TradingPartner> choosePartner() override
    {
        ++shown;
        std::optional<TradingPartner> choice = choices.empty() ? std::nullopt : choices.front();
        if (!choices.empty())
            choices.pop_front();
        return choice;
    }

    std::deque<std::optional<TradingPartner>> choices;
    int shown = 0;
};

class ScriptedMemberWindow final : public MemberWindow {
public:
    // The member the lookup finds, and whether the cashier then confirms it.
    std::optional<MemberState> found;
    bool confirm = true;
    int shown = 0;

    bool identifyMember(MemberState &member) override
    {
        ++shown;
        member.identified = false;
        if (!found)
            return false;
        member = *found;
        member.identified = true;
        return confirm;
    }
};
