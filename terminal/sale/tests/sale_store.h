#pragma once

#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"

#include <QByteArray>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// An empty embedded store in a temporary program folder, opened as the till opens it, with
// its Link.ini holding the sale counter given.
class SaleStoreTest : public ::testing::Test {
protected:
    void SetUp() override;

    void writeLinkIni(const QByteArray &posLines);
    QByteArray linkIni() const;
    // Runs arranging or checking SQL on the till's own connection.
    QSqlQuery sql(const QString &text);
    QVariant scalar(const QString &text);
    // A line of the working table with only what the tests look at.
    void addLine(qint64 id, qint64 saleid, const QString &spcode, double sl, double je);

    QTemporaryDir dir;
    SettableClock clock{QDateTime(QDate(2026, 3, 4), QTime(9, 30))};
    std::unique_ptr<Tdm> dm;
};
