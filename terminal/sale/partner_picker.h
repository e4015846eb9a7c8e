#pragma once

#include <QString>

#include <optional>

struct TradingPartner {
    QString id;
    QString name;
};

// The trading-partner picker: the list of partners, narrowed by what the cashier types.
class PartnerPicker {
public:
    virtual ~PartnerPicker() = default;

    // Shows the list modally. Answers the chosen partner, or nothing when the cashier closed
    // it without a choice. Throws DatabaseError when the store refuses the list.
    virtual std::optional<TradingPartner> choosePartner() = 0;
};
