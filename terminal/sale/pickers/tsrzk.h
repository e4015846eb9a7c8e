#pragma once

#include "terminal/sale/item_picker.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

class DataGrid;
class QKeyEvent;
class QStandardItemModel;
class Tdm;
struct TerminalContext;

// The item picker ("srzk"): the store's items and cases matching the code the cashier typed.
// Created at start and kept; every search reads the list afresh.
class Tsrzk final : public QDialog, public ItemPicker {
    Q_OBJECT
public:
    Tsrzk(Tdm &dm, const TerminalContext &context, QWidget *parent = nullptr);
    ~Tsrzk() override;

    std::optional<QString> chooseItem(const QString &text) override;

    // Drops the list and the choice of the last use.
    void PrepareItemPicker();
    // Lists the items of the terminal's store for the text; throws DatabaseError.
    void SearchItems(const QString &text);
    // The barcode chosen at the last showing; empty when none was.
    const QString &chosenBarcode() const { return barcode_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool saleshowKeyDown(const QKeyEvent &event);
    void saleshowDblClick();
    void closeQuery();

    Tdm &dm_;
    const TerminalContext &context_;
    DataGrid *saleshow;
    std::unique_ptr<QStandardItemModel> UniQuery1;
    QString barcode_;
};
