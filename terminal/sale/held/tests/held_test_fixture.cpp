/*
 * Sets up the held-sale tests on top of the selling fixture: a widget application and three items.
 * Helpers insert held rows directly, dump tables for exact comparison, and drive the modal
 * held-sales window from a queued callback.
 */
#include "terminal/sale/held/tests/held_test_fixture.h"

#include "terminal/sale/held/treusesales.h"
#include "terminal/session/testing/test_application.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlRecord>
#include <QTimer>

void HeldTest::SetUp()
{
    // A QApplication must exist before any window is built, so it is ensured before the base
    // setup.
    ensureTestApplication<QApplication>();
    SellingTest::SetUp();
    // The test store skips syncing writes to disk.
    sql(QStringLiteral("PRAGMA synchronous = OFF"));
    addItem({.id = 1, .code = "A1", .bar = "6900000000011", .price = 3.5, .cost = 2});
    addItem({.id = 2, .code = "B2", .bar = "6900000000035", .price = 1.25});
    // The prices 3.5, 1.25 and 12 make up the 16.75 total the round-trip test expects after a
    // take-back.
    addItem({.id = 3, .code = "C3", .bar = "6900000000042", .price = 12, .memprice = 11});
}

void HeldTest::scanThreeLines()
{
    for (const char *code : {"6900000000011", "6900000000035", "6900000000042"})
        scan(code);
    ASSERT_EQ(lineCount(), 3);
}

void HeldTest::holdLine(qint64 id, qint64 saleid, const QString &spname, const QString &posid,
                        const QString &macid)
{
    QSqlQuery query(dm->UniConnection1());
    // Every held line gets unit 个, price 2.5 and quantity 1; only id, name, sale number and
    // terminal vary.
    query.prepare(QStringLiteral("insert into m_sales_g (id, spname, unit, dj, sl, saleid, POSID, "
                                 "macid) values (?, ?, '个', 2.5, 1, ?, ?, ?)"));
    for (const QVariant &v : {QVariant(id), QVariant(spname), QVariant(saleid), QVariant(posid),
                              QVariant(macid)})
        query.addBindValue(v);
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
}

QStringList HeldTest::rowsOf(const QString &table)
{
    // Rows are ordered by id so two dumps compare line by line, each row being its column values
    // joined with '|'.
    QSqlQuery query = sql(QStringLiteral("select * from %1 order by id").arg(table));
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << query.value(i).toString();
        rows << values.join(u'|');
    }
    return rows;
}

int HeldTest::rowCount(const QString &table)
{
    return scalar(QStringLiteral("select count(*) from %1").arg(table)).toInt();
}

void HeldTest::whileWindowOpen(const std::function<void(Treusesales &)> &act)
{
    // A zero timer fires once the event loop runs, which happens inside the modal exec, so the
    // window is then the active modal widget.
    QTimer::singleShot(0, [act] {
        auto *window = qobject_cast<Treusesales *>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        act(*window);
        // Rejecting a window that is still visible lets exec return, so a failing act cannot leave
        // the test waiting.
        if (window->isVisible())
            window->reject();
    });
}
