#pragma once

#include "common/money/currency.h"
#include "terminal/returns/return_lines.h"
#include "terminal/returns/return_rules.h"
#include "terminal/sale/line_ids.h"
#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"
#include "terminal/session/testing/scripted_prompter.h"

#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline Currency money(const char16_t *text)
{
    return Currency::parse(QStringView(text)).value();
}

// The receipt the tests return from, and the number the next return takes (the sale counter
// stands at 99).
inline const QString kReceipt = QStringLiteral("0000000042");
inline const QString kReturnNumber = QStringLiteral("0000000100");

// An embedded store of till HD-01 (store M01, terminal P01, shift 02 of 2026-03-04, shift
// document 12) in an application that can show windows, holding:
// - sale 42, committed: 矿泉水 3 at 2.5 (row 1001), 全麦面包 2 at 12.5 (row 1002), 苹果 1.5 at
//   4.6 (row 1003), each still wholly returnable, with stock for each item;
// - return 50, an earlier return of one 矿泉水 of another sale, whose row has no returnable
//   quantity;
// - operators 1 (administrator), 7 (may take returns), 8 (may not) and 9 (too few flags).
class ReturnStoreTest : public ::testing::Test {
protected:
    void SetUp() override;

    QSqlQuery sql(const QString &text);
    QVariant scalar(const QString &text);
    // Every row of the tables a return writes, as text.
    QStringList storeContents();

    // The rows of sale 42 with the return quantities and prices given in row order; a row
    // not given returns nothing.
    PendingReturn pendingReturn(const std::vector<std::pair<const char16_t *, const char16_t *>> &rows);

    QTemporaryDir dir;
    SettableClock localClock{QDateTime(QDate(2026, 3, 4), QTime(10, 15, 30))};
    SettableClock serverClock{QDateTime(QDate(2026, 3, 4), QTime(10, 15, 30))};
    std::unique_ptr<Tdm> dm;
    TerminalContext context;
    ScriptedPrompter prompter;
    LineIds ids{localClock};
};
