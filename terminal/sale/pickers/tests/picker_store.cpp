/*
 * Builds the fixture store. It creates the test application, opens an empty store in the temporary
 * folder with a fixed server clock and sets the context to store "001". It then seeds goods,
 * per-store prices and partners through exec, which fails the running test when a statement cannot
 * be prepared or run.
 */
#include "terminal/sale/pickers/tests/picker_store.h"

#include "terminal/schema/testing/empty_store.h"
#include "terminal/session/testing/test_application.h"

#include <QApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

PickerStore::PickerStore()
    : serverClock_(QDateTime(QDate(2026, 3, 4), QTime(9, 30)))
{
    ensureTestApplication<QApplication>();
    dm_ = openEmptyStore(dir_.path(), serverClock_);
    context.macid = QStringLiteral("001");
    // Turns off SQLite's sync to disk on each write, which a store thrown away after the test does
    // not need.
    exec(QStringLiteral("PRAGMA synchronous = OFF"));
    seed();
}

void PickerStore::exec(const QString &sql, const QVariantList &values)
{
    QSqlQuery query(dm_->UniConnection1());
    // ASSERT_TRUE only returns from this void function, so the caller goes on after a failed
    // statement while the test is marked failed.
    ASSERT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
    for (const QVariant &value : values)
        query.addBindValue(value);
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
}

void PickerStore::seed()
{
    const QVariant null;
    const QString goods = QStringLiteral(
        "insert into goods (id, goods_code, goods_name, goods_bar, goods_bigbar, goods_unit1, "
        "goods_unit2, goods_num, goods_stop, goods_letter) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    exec(goods, {1, "1001", "可口可乐330ml", "6901001000011", "16901001000018", "听", "箱", 24, 0,
                 "KKKL"});
    // A case without a case barcode still lists through its initials.
    exec(goods, {2, "1002", "雪碧330ml", "6901001000028", null, "听", "箱", 24, 0, "XB"});
    // Item 3 is stopped (goods_stop 1), so the item search never lists it, not even by its
    // initials "TSYL".
    exec(goods, {3, "1003", "停售饮料", "6901001000035", "16901001000032", "瓶", "箱", 12, 1,
                 "TSYL"});
    exec(goods, {4, "2001", "纸巾", "6920000000016", null, "包", null, 1, 0, null});
    exec(goods, {5, "3001", "别店商品", "6901001000042", null, "个", null, 1, 0, "BDSP"});
    // The same item entered twice gives identical list rows.
    exec(goods, {6, "2002", "纸巾", "6920000000016", null, "包", null, 1, 0, null});

    const QString prices = QStringLiteral(
        "insert into m_goods (goods_id, macid, price, bprice) values (?, ?, ?, ?)");
    exec(prices, {1, "001", 3.5, 80});
    exec(prices, {2, "001", 3, 0});
    exec(prices, {3, "001", 4, 45});
    exec(prices, {4, "001", 5, 0});
    exec(prices, {6, "001", 5, 0});
    // Item 5 is priced only in store "002", so searches for store "001" leave it out.
    exec(prices, {5, "002", 9, 0});

    const QString partner = QStringLiteral(
        "insert into contacts (id, contacts_code, contacts_name, contacts_letter, contacts_tel, "
        "contacts_shouji) values (?, ?, ?, ?, ?, ?)");
    exec(partner, {1, "P001", "华联超市", "HLCS", "021-13900001", "13912345678"});
    exec(partner, {2, "P002", "百货公司", "BHGS", "0755-8888", "13800001111"});
    // Partner 3 has a percent sign in its name and null numbers, partner 4 an apostrophe and
    // partner 5 an empty telephone; these test matching as typed.
    exec(partner, {3, "K13", "Kmart 13%店", "KMD", null, null});
    exec(partner, {4, "Q05", "O'Brien商行", "OBSH", "555-0139", ""});
    exec(partner, {5, "abc", "小店", "XD", "", "15000000000"});
}
