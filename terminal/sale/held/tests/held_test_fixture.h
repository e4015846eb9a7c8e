#pragma once

#include "terminal/sale/tests/selling_fixture.h"

#include <QString>
#include <QStringList>

#include <functional>

class Treusesales;

// A working sale of the till M01/P01 on a store with three items, in an application that can
// show windows.
class HeldTest : public SellingTest {
protected:
    void SetUp() override;

    void scanThreeLines();
    // A held line of the terminal given.
    void holdLine(qint64 id, qint64 saleid, const QString &spname, const QString &posid,
                  const QString &macid = QStringLiteral("M01"));
    // Every column of every row of the table, row by row in line order.
    QStringList rowsOf(const QString &table);
    int rowCount(const QString &table);

    // Runs the act once the held-sales window shows; a window the act leaves open is closed.
    static void whileWindowOpen(const std::function<void(Treusesales &)> &act);
};
