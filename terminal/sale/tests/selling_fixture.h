#pragma once

#include "terminal/sale/sale_entry.h"
#include "terminal/sale/testing/recording_sale_window.h"
#include "terminal/sale/testing/scripted_choices.h"
#include "terminal/sale/tests/sale_store.h"
#include "terminal/session/terminal_context.h"
#include "terminal/session/testing/scripted_prompter.h"

#include <memory>

// A store with a few items for store M01, warehouse 1, and a working sale on a window without
// a screen.
class SellingTest : public SaleStoreTest {
protected:
    void SetUp() override;

    struct Item {
        int id;
        QString code;
        QString bar;
        QString bigbar = {};
        double price = 0;
        double memprice = 0;
        double bprice = 0;
        double stock = 10;
        double cost = 1;
        int packSize = 1;
    };
    void addItem(const Item &item);
    void setVolumePrice(int goodsId, int threshold, double price);

    // Types the code into the item-code entry and presses Enter there.
    void scan(const QString &code);
    // Types the quantity into the quantity entry and presses Enter there.
    void enterQuantity(const QString &quantity);

    QSqlQuery lines();
    int lineCount();

    TerminalContext context;
    ScriptedPrompter prompter;
    ScriptedItemPicker itemPicker;
    ScriptedPartnerPicker partnerPicker;
    ScriptedMemberWindow memberWindow;
    RecordingSaleWindow window;
    std::unique_ptr<SaleEntry> sale;
};
