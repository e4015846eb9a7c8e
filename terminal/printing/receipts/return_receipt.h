#pragma once

#include "terminal/printing/receipts/receipt_item.h"
#include "terminal/session/terminal_context.h"

#include <QDateTime>
#include <QString>

#include <vector>

// What a return receipt says besides the return's rows. It names the operator by the code
// typed at login, not by the id.
struct ReturnReceiptTexts {
    QString returnNumber;
    QString storeId;
    QString terminalNumber;
    QString operatorCode;

    static ReturnReceiptTexts of(const TerminalContext &context, const QString &returnNumber)
    {
        return {returnNumber, context.macid, context.posid, context.operatorCode};
    }
};

struct ReturnReceipt {
    ReturnReceiptTexts texts;
    QDateTime printedAt;  // the workstation's local time
    std::vector<ReceiptItem> items;
};
