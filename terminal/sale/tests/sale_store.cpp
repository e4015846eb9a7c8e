/*
 * Builds the store for each sale test: a temporary program folder holding an empty embedded store,
 * opened with the counter printid=41. It also provides helpers that edit Link.ini and run SQL on
 * the till's own connection.
 */
#include "terminal/sale/tests/sale_store.h"

#include "terminal/schema/testing/empty_store.h"
#include "terminal/session/testing/test_application.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>

void SaleStoreTest::SetUp()
{
    ensureTestApplication();
    ASSERT_TRUE(dir.isValid());
    // Opened on the fixture clock, so every test that needs a time reads the same fixed moment.
    dm = openEmptyStore(dir.path(), clock, "printid=41\r\n");
    ASSERT_TRUE(dm->isOpen());
}

void SaleStoreTest::writeLinkIni(const QByteArray &posLines)
{
    QFile link(dir.filePath(QStringLiteral("Link.ini")));
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    // Rewrites the whole file: the POS section and store name come first and only the given lines
    // follow, so any earlier counter is gone.
    link.write("[POS]\r\nEmbeddedStore=store.db\r\n" + posLines);
}

QByteArray SaleStoreTest::linkIni() const
{
    QFile link(dir.filePath(QStringLiteral("Link.ini")));
    link.open(QIODevice::ReadOnly);
    return link.readAll();
}

QSqlQuery SaleStoreTest::sql(const QString &text)
{
    QSqlQuery query(dm->UniConnection1());
    // A failed statement is recorded as a non-fatal failure and the query is still returned, so
    // the test goes on to its own checks.
    EXPECT_TRUE(query.exec(text)) << query.lastError().text().toStdString();
    return query;
}

QVariant SaleStoreTest::scalar(const QString &text)
{
    QSqlQuery query = sql(text);
    // Returns the first column of the first row, or an invalid QVariant when no row comes back.
    return query.next() ? query.value(0) : QVariant();
}

void SaleStoreTest::addLine(qint64 id, qint64 saleid, const QString &spcode, double sl, double je)
{
    QSqlQuery query(dm->UniConnection1());
    query.prepare(QStringLiteral("insert into m_sales_t (id, spcode, sl, je, saleid) "
                                 "values (:id, :spcode, :sl, :je, :saleid)"));
    query.bindValue(QStringLiteral(":id"), id);
    query.bindValue(QStringLiteral(":spcode"), spcode);
    query.bindValue(QStringLiteral(":sl"), sl);
    query.bindValue(QStringLiteral(":je"), je);
    query.bindValue(QStringLiteral(":saleid"), saleid);
    // Fields the tests never read stay at their column defaults.
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
}
