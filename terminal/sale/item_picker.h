#pragma once

#include <QString>

#include <optional>

// The item picker: lists the store's items and cases matching a text and lets the cashier
// choose one.
class ItemPicker {
public:
    virtual ~ItemPicker() = default;

    // Searches for the text ("z" or "Z" lists every item) and shows the list modally.
    // Answers the chosen barcode, or nothing when the cashier closed it without a choice.
    // Throws DatabaseError when the store refuses the search.
    virtual std::optional<QString> chooseItem(const QString &text) = 0;
};
