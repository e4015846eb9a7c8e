#pragma once

#include "terminal/checkout/sale_commit.h"
#include "terminal/checkout/tender.h"
#include "terminal/checkout/tests/commit_scenario.h"
#include "terminal/sale/sale_entry_state.h"
#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"

#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A working line of the scenario's till.
struct WorkingLine {
    qint64 id;
    double dj;
    double sl;
    double je;
    double zk = 0;
    QString posid = QStringLiteral("P01");
};

// An embedded store holding the scenario's terminal row, its shift's day row (with a second day
// beside it), a member with a stored-value card, and room for working lines.
class CommitTest : public ::testing::Test {
protected:
    void SetUp() override;

    // A working line of a sale, with stock for its item; uflag 7 shows which copy of the
    // commit carried it.
    void addLine(const WorkingLine &line, const QString &saleNumber = commit_scenario::kSaleNumber);

    CommitOutcome commit(const Tender &tender);
    // Closes the store and opens it again, as a till started afresh would.
    void reopenStore();

    QSqlQuery sql(const QString &text);
    QVariant scalar(const QString &text);
    // Every row of the tables a sale writes, as text, to tell whether anything changed.
    QStringList storeContents();

    QTemporaryDir dir;
    SettableClock clock{QDateTime(QDate(2026, 3, 4), QTime(9, 30))};
    std::unique_ptr<Tdm> dm;
    TerminalContext context = commit_scenario::tillContext();
    SaleEntryState sale = commit_scenario::plainSale();
};
