/*
 * The store fixture and test helpers shared by the payment tests. Each test gets its own temporary
 * folder, a fixed server clock and an empty store.
 */
#pragma once

#include "common/money/currency.h"
#include "terminal/sale/sale_entry_state.h"
#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"
#include "terminal/session/testing/scripted_prompter.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failures for text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// value() throws std::bad_optional_access on text that does not parse, so a bad literal fails the
// test instead of reading garbage.
inline Currency money(const char16_t *text)
{
    return Currency::parse(QStringView(text)).value();
}

// An empty embedded store with this till's terminal row (shift record 77) and room for the
// working lines of sale 0000000042.
class PaymentStoreTest : public ::testing::Test {
protected:
    // Zero-padded form of saleid 42, the default of addLine.
    static inline const QString kSaleNumber = QStringLiteral("0000000042");

    void SetUp() override;

    void addLine(qint64 id, double sl, double je, double zkje = 0, double cb = 0,
                 qint64 saleid = 42);
    QVariant scalar(const QString &text);

    QTemporaryDir dir;
    // Fixed time for the store's clock.
    SettableClock serverClock{QDateTime(QDate(2026, 3, 4), QTime(9, 30))};
    ScriptedPrompter prompter;
    std::unique_ptr<Tdm> dm;
    TerminalContext context;
    SaleEntryState sale;
};
