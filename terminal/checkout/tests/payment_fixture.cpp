/*
 * Opens an empty store for payment tests and gives it two terminal rows. addLine inserts minimal
 * working lines of a sale, and scalar reads one value back through the same connection.
 */
#include "terminal/checkout/tests/payment_fixture.h"

#include "terminal/schema/testing/empty_store.h"
#include "terminal/session/testing/test_application.h"

#include <QApplication>
#include <QSqlError>

void PaymentStoreTest::SetUp()
{
    ensureTestApplication<QApplication>();
    ASSERT_TRUE(dir.isValid());
    dm = openEmptyStore(dir.path(), serverClock);
    ASSERT_TRUE(dm->isOpen());
    QSqlQuery query(dm->UniConnection1());
    // HD-01 holds shift record 77; HD-02 holds 78 on the same machine.
    ASSERT_TRUE(query.exec(QStringLiteral(
        "insert into m_poslist (hardid, macid, posid, workid, buyid) "
        "values ('HD-01', 'M01', 'P01', '02', 77), ('HD-02', 'M01', 'P02', '02', 78)")))
        << query.lastError().text().toStdString();
    context.hardid = QStringLiteral("HD-01");
    // A buyid unlike both rows, so a refresh visibly replaces it.
    context.buyid = QStringLiteral("5");
    sale.saleNumber = kSaleNumber;
}

// Only the columns the totals read are set; saleid defaults to 42, the number kSaleNumber stands
// for.
void PaymentStoreTest::addLine(qint64 id, double sl, double je, double zkje, double cb,
                               qint64 saleid)
{
    QSqlQuery query(dm->UniConnection1());
    query.prepare(QStringLiteral("insert into m_sales_t (id, spcode, sl, je, zkje, cb, saleid) "
                                 "values (:id, 'A1', :sl, :je, :zkje, :cb, :saleid)"));
    query.bindValue(QStringLiteral(":id"), id);
    query.bindValue(QStringLiteral(":sl"), sl);
    query.bindValue(QStringLiteral(":je"), je);
    query.bindValue(QStringLiteral(":zkje"), zkje);
    query.bindValue(QStringLiteral(":cb"), cb);
    query.bindValue(QStringLiteral(":saleid"), saleid);
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
}

QVariant PaymentStoreTest::scalar(const QString &text)
{
    QSqlQuery query(dm->UniConnection1());
    EXPECT_TRUE(query.exec(text)) << query.lastError().text().toStdString();
    // A null QVariant when no row comes back.
    return query.next() ? query.value(0) : QVariant();
}
