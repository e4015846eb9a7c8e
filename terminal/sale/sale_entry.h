#pragma once

#include "terminal/sale/line_ids.h"
#include "terminal/sale/sale_entry_state.h"

#include <QString>

#include <memory>
#include <optional>

class Clock;
class QStandardItemModel;
class SaleWindow;
class Tdm;

// The working sale of the main window: its state, its number and the lines shown for it. Lines
// live in the working table from the moment they are posted; the window only ever shows a
// snapshot of them, read again after each change.
class SaleEntry {
public:
    SaleEntry(Tdm &dm, QString programFolder, const Clock &localClock, SaleWindow &window);
    ~SaleEntry();
    SaleEntry(const SaleEntry &) = delete;
    SaleEntry &operator=(const SaleEntry &) = delete;

    SaleEntryState &state() { return state_; }
    const SaleEntryState &state() const { return state_; }
    LineIds &lineIds() { return lineIds_; }

    // Takes the next sale number, shows it and its lines (none yet). The message says why no
    // number could be had; a refused statement throws DatabaseError.
    std::optional<QString> startNewSale();

    // Reads the lines of the sale shown again and shows them with their total. Throws
    // DatabaseError.
    void reloadLines();
    // The grid shows no lines until the next reload.
    void closeLines();
    bool hasLines() const;

    // A new sale starts without a member, in single-item entry.
    void resetMemberAndEntryMode();

private:
    Tdm &dm_;
    QString programFolder_;
    SaleWindow &window_;
    SaleEntryState state_;
    LineIds lineIds_;
    std::unique_ptr<QStandardItemModel> lines_;
};
