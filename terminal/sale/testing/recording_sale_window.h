/*
 * Stands in for the SaleWindow in tests by storing each value it is told to show in a public
 * field. A test drives SaleEntry and then reads the last state from those fields. It owns nothing
 * on screen, and lines only points at a model the caller keeps.
 */
#pragma once

#include "terminal/members/member_state.h"
#include "terminal/sale/sale_window.h"

#include <QAbstractItemModel>
#include <QString>

// A sale window without a screen: it keeps what it was last told to show.
class RecordingSaleWindow final : public SaleWindow {
public:
    void showSaleNumber(const QString &number) override { saleNumber = number; }
    // Keeps only the pointer. The model belongs to the sale entry, and after closeLines this is
    // nullptr.
    void showSaleLines(QAbstractItemModel *shown) override { lines = shown; }
    void showTotal(const QString &text) override { total = text; }
    int currentLine() const override { return current; }
    void showCurrentLine(int line) override { current = line; }

    void showMemberLabels(const MemberLabelTexts &texts) override { memberLabels = texts; }
    void showCustomerCaption(const QString &caption) override { customerCaption = caption; }
    // Writes into memberLabels.Label101, so a later showMemberLabels overwrites the partner's
    // name, just as both calls set the same label.
    void showCustomerName(const QString &name) override { memberLabels.Label101 = name; }
    bool memberConfirmed() const override { return confirmed; }
    void setMemberConfirmed(bool on) override { confirmed = on; }

    void showMemberStatus(const QString &status) override { memberStatus = status; }
    void showEntryMode(const QString &mode) override { entryMode = mode; }
    void showPriceMode(const QString &mode) override { priceMode = mode; }
    void setWholesaleChecked(bool checked) override { wholesaleChecked = checked; }

    QString itemCode() const override { return code; }
    void setItemCode(const QString &text) override { code = text; }
    void focusItemCode() override { focus = Focus::ItemCode; }
    void selectItemCode() override { codeSelected = true; }

    QString quantity() const override { return quantityText; }
    void setQuantity(const QString &text) override { quantityText = text; }
    void focusQuantity() override { focus = Focus::Quantity; }

    // These flags only record that a clear happened at some point; nothing resets them.
    void clearEdit3() override { edit3Cleared = true; }
    void clearEdit4() override { edit4Cleared = true; }
    // Records 1 on start and 0 on stop, as the SaleWindow contract describes; nothing here counts
    // further.
    void startQuantityAutoCommit() override { autoCommitCounter = 1; }
    void stopQuantityAutoCommit() override { autoCommitCounter = 0; }

    // Gives 0 when no lines are shown, as after closeLines.
    int lineCount() const { return lines ? lines->rowCount() : 0; }

    enum class Focus { None, ItemCode, Quantity };

    QString saleNumber;
    QAbstractItemModel *lines = nullptr;
    QString total;
    // Starts at -1, the grid's "no line" value, until showCurrentLine is called.
    int current = -1;
    bool wholesaleChecked = false;
    bool edit3Cleared = false;
    bool edit4Cleared = false;
    int autoCommitCounter = 0;
    MemberLabelTexts memberLabels;
    QString customerCaption;
    bool confirmed = false;
    QString memberStatus;
    QString entryMode;
    QString priceMode;
    QString code;
    bool codeSelected = false;
    QString quantityText;
    Focus focus = Focus::None;
};
