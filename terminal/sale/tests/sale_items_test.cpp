#include "terminal/sale/sale_items.h"

#include "terminal/session/tdm.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(SaleItems, OpensTheLinesOfTheShownSaleNumberInLineOrder)
{
    static int argc = 1;
    static char name[] = "sale_items_test";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);

    QTemporaryDir dir;
    QFile(dir.filePath(QStringLiteral("store.db"))).open(QIODevice::WriteOnly);
    QFile link(dir.filePath(QStringLiteral("Link.ini")));
    link.open(QIODevice::WriteOnly);
    link.write("[POS]\r\nEmbeddedStore=store.db\r\n");
    link.close();

    SettableClock clock(QDateTime::currentDateTime());
    Tdm dm(dir.path(), clock);
    TerminalContext context;
    ASSERT_TRUE(dm.OpenDatabase(context));
    QSqlQuery setup(dm.UniConnection1());
    ASSERT_TRUE(setup.exec(QStringLiteral("create table m_sales_t (id integer primary key, spcode text, saleid integer)")));
    ASSERT_TRUE(setup.exec(QStringLiteral(
        "insert into m_sales_t values (3, 'b', 42), (1, 'a', 42), (2, 'other', 43)")));

    QSqlQueryModel saleItems;
    ASSERT_TRUE(openSaleItems(dm, saleItems, QStringLiteral("0000000042")));
    ASSERT_EQ(saleItems.rowCount(), 2);
    EXPECT_EQ(saleItems.record(0).value(QStringLiteral("spcode")).toString(), QStringLiteral("a"));
    EXPECT_EQ(saleItems.record(1).value(QStringLiteral("spcode")).toString(), QStringLiteral("b"));

    ASSERT_TRUE(openSaleItems(dm, saleItems, QStringLiteral("0000000044")));
    EXPECT_EQ(saleItems.rowCount(), 0);
}

}  // namespace
