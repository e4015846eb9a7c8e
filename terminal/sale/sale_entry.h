#pragma once

#include "terminal/sale/line_ids.h"
#include "terminal/sale/sale_entry_state.h"

#include <QString>

#include <memory>
#include <optional>

class Clock;
class ItemPicker;
class MemberWindow;
class PartnerPicker;
class Prompter;
class QStandardItemModel;
class SaleWindow;
class Tdm;
struct SaleLine;
struct TerminalContext;

// What the working sale asks of the rest of the till.
struct SaleEntryServices {
    Tdm &dm;
    const TerminalContext &context;
    Prompter &prompter;
    const Clock &localClock;
    ItemPicker &itemPicker;
    PartnerPicker &partnerPicker;
    MemberWindow &memberWindow;
};

// The working sale of the main window: its state, its number, its lines and the commands that
// change them. Lines live in the working table from the moment they are posted; the window
// only ever shows a snapshot of them, read again after each change. Commands that send a
// statement throw DatabaseError when the store refuses it, unless they say otherwise.
class SaleEntry {
public:
    SaleEntry(QString programFolder, SaleWindow &window, const SaleEntryServices &services);
    ~SaleEntry();
    SaleEntry(const SaleEntry &) = delete;
    SaleEntry &operator=(const SaleEntry &) = delete;

    SaleEntryState &state() { return state_; }
    const SaleEntryState &state() const { return state_; }
    LineIds &lineIds() { return lineIds_; }

    // Takes the next sale number, shows it and its lines (none yet). The message says why no
    // number could be had; a refused statement throws DatabaseError.
    std::optional<QString> startNewSale();

    // Makes a sale taken back from hold the current one: its number and its lines are shown.
    // Throws DatabaseError.
    void resumeSale(const QString &number);

    // Reads the lines of the sale shown again and shows them with their total, standing on
    // the first.
    void reloadLines();
    // The grid shows no lines until the next reload.
    void closeLines();
    bool hasLines() const;

    // A new sale starts without a member, in single-item entry.
    void resetMemberAndEntryMode();

    // Enter in the item-code entry: looks the code up and, in single-item entry, posts it.
    void EnterItemCode();
    // Enter in the quantity entry: posts the item that waits with the quantity typed. A line
    // the store refuses is reported here and the entries keep their texts.
    void AddSaleLine();
    // An item has been found and waits for its line.
    bool itemPending() const;

    void deleteCurrentLine();
    // The grid's own deletion of its current line, after its confirmation.
    void deleteCurrentLineFromGrid();
    void cancelSale();
    void toggleEntryMode();

    void switchPriceMode();
    void giveCurrentLineAway();
    void chargeInternalPrice();

    // The member command: identifies a member for an empty sale, or removes the one confirmed.
    void memberCommand();

    // After a committed sale: the next one starts empty, without a member. The message says
    // why no number could be had.
    std::optional<QString> startNextSale();
    // After a commit that was refused or failed: the sale stays open with what the store holds
    // of it, and the member command loses its check mark.
    void keepSaleOpen();

private:
    int lookUp(const QString &code);
    SaleLine composeLine(Currency quantity, const QString &quantityText);
    void reloadLinesAt(int line);
    void postEditOfCurrentLine(const SaleLine &edited);
    QString adjustmentQuestion(const QString &action) const;
    void removeMember();

    Tdm &dm_;
    const TerminalContext &context_;
    Prompter &prompter_;
    const Clock &localClock_;
    ItemPicker &itemPicker_;
    PartnerPicker &partnerPicker_;
    MemberWindow &memberWindow_;
    QString programFolder_;
    SaleWindow &window_;
    SaleEntryState state_;
    LineIds lineIds_;
    std::unique_ptr<QStandardItemModel> lines_;
};
