#pragma once

#include "terminal/printing/print_settings.h"
#include "terminal/printing/receipts/sale_receipt.h"
#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"

#include <QByteArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The worked example of the expected receipts: sale 0000000042 of store 001, terminal 02,
// operator 1001, printed 2026-12-12 18:30:05; three rows (a plain one, one with a line
// discount and a long code, one whose name is cut) and a member's payment record.
// The store is an empty embedded one in a temporary program folder.
class ReceiptTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();

    // Creates the store with the further Link.ini [POS] lines given, and the example's rows
    // with a row of another sale among them.
    void openStore(const QByteArray &posLines = {});
    void addItem(qint64 id, qint64 saleid, const ReceiptItem &item);
    void addPayment(qint64 saleid, const ReceiptPayment &payment);
    // Runs arranging SQL on the till's connection.
    void sql(const QString &text);

    PrintSettings settings(const QString &isusb, const QString &Printport = {},
                           const QString &Printername = {}) const;
    SaleReceiptTexts texts() const;

    static const QString kSaleNumber;

    QTemporaryDir dir;
    SettableClock serverClock{QDateTime(QDate(2026, 12, 12), QTime(18, 30))};
    SettableClock localClock{QDateTime(QDate(2026, 12, 12), QTime(18, 30, 5))};
    std::unique_ptr<Tdm> dm;
    TerminalContext context;
};

// The expected files are kept readable: UTF-8 with LF line ends. The till prints GBK with
// CR LF; this gives the bytes it prints.
QByteArray expectedRawReceipt(const QString &fileName);
// The lines of an expected file, as drawn.
QStringList expectedLines(const QString &fileName);

// Byte for byte; a difference is shown readably, as the first line that differs.
::testing::AssertionResult SameReceiptBytes(const QByteArray &printed, const QByteArray &expected);
