#pragma once

#include <QString>

class QAbstractItemModel;
struct MemberLabelTexts;

// The sale as the main window shows it. Shift, sale entry, checkout, returns and held sales
// change what is on screen only through this; the design name of each element follows.
class SaleWindow {
public:
    virtual ~SaleWindow() = default;

    // saleids
    virtual void showSaleNumber(const QString &number) = 0;
    // The grid saleshow; the window does not own the lines, and nullptr shows none.
    virtual void showSaleLines(QAbstractItemModel *lines) = 0;
    // Label3, the running total
    virtual void showTotal(const QString &total) = 0;
    // The grid's current line, counted from 0; -1 when the grid shows no line.
    virtual int currentLine() const = 0;
    virtual void showCurrentLine(int line) = 0;

    // Label101, Label12, Label14, Label16
    virtual void showMemberLabels(const MemberLabelTexts &texts) = 0;
    // Label9, the caption before Label101: a member's or, in wholesale, the partner's
    virtual void showCustomerCaption(const QString &caption) = 0;
    // Label101 alone: the partner's name in wholesale
    virtual void showCustomerName(const QString &name) = 0;
    // The check mark of the member command N21: a member is confirmed for the sale
    virtual bool memberConfirmed() const = 0;
    virtual void setMemberConfirmed(bool confirmed) = 0;

    // Status panels 11 (member status), 13 (entry mode) and 17 (price mode)
    virtual void showMemberStatus(const QString &status) = 0;
    virtual void showEntryMode(const QString &mode) = 0;
    virtual void showPriceMode(const QString &mode) = 0;
    // The check mark of the wholesale/retail command N10
    virtual void setWholesaleChecked(bool checked) = 0;

    // Edit1, the item-code entry
    virtual QString itemCode() const = 0;
    virtual void setItemCode(const QString &code) = 0;
    virtual void focusItemCode() = 0;
    virtual void selectItemCode() = 0;

    // RxCalcEdit1, the quantity entry
    virtual QString quantity() const = 0;
    virtual void setQuantity(const QString &quantity) = 0;
    virtual void focusQuantity() = 0;

    // Edit3 (hidden) and Edit4 (read-only), which the sale only ever empties
    virtual void clearEdit3() = 0;
    virtual void clearEdit4() = 0;

    // Timer2, the quantity auto-commit: started counting from 1 while an item waits for its
    // quantity, stopped at 0 once its line is posted.
    virtual void startQuantityAutoCommit() = 0;
    virtual void stopQuantityAutoCommit() = 0;
};
