#pragma once

#include "common/money/currency.h"
#include "terminal/printing/receipts/receipt_item.h"
#include "terminal/session/terminal_context.h"

#include <QDateTime>
#include <QString>

#include <vector>

// What a sales receipt says besides the sale's rows: the sale number and the store's texts.
struct SaleReceiptTexts {
    QString saleNumber;
    QString storeId;
    QString terminalNumber;
    QString operatorId;
    QString address;
    QString closingText;
    QString telephone;

    // The texts of the context's store and operator; the closing text is prend0 then prend1.
    static SaleReceiptTexts of(const TerminalContext &context, const QString &saleNumber)
    {
        SaleReceiptTexts texts;
        texts.saleNumber = saleNumber;
        texts.storeId = context.macid;
        texts.terminalNumber = context.posid;
        texts.operatorId = context.operatorId;
        texts.address = context.macaddr;
        texts.closingText = context.prend0 + context.prend1;
        texts.telephone = context.mactel;
        return texts;
    }
};

// The payment record; all zero with an empty card code when the sale has none.
struct ReceiptPayment {
    Currency zfje;  // received
    Currency zkje;  // payment discount
    Currency hyyh;  // member discount
    QString hyid;   // member card code
    Currency zl;    // change
};

// What the store holds of a committed sale for its receipt.
struct CommittedSale {
    std::vector<ReceiptItem> items;
    ReceiptPayment payment;
};

struct SaleReceipt {
    SaleReceiptTexts texts;
    QDateTime printedAt;  // the workstation's local time
    bool memberSale = false;
    CommittedSale sale;
};
