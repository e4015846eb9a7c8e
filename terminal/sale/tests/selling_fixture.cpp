/*
 * Sets up the selling tests: a SaleEntry on top of the sale store, wired to recording fakes and
 * the fixed clock and started on sale 42. Helpers stock items and drive the entry as a cashier
 * would, by putting text in the window and calling the entry handlers.
 */
#include "terminal/sale/tests/selling_fixture.h"

#include <QSqlError>

void SellingTest::SetUp()
{
    SaleStoreTest::SetUp();
    // macid, posid and operatorId come back on every posted line as macid, POSID and opid. houseid
    // matches the house_id under which addItem writes stock.
    context.macid = QStringLiteral("M01");
    context.houseid = QStringLiteral("1");
    context.posid = QStringLiteral("P01");
    context.operatorId = QStringLiteral("7");
    context.operatorName = QStringLiteral("收银员甲");
    sale = std::make_unique<SaleEntry>(
        dir.path(), window,
        SaleEntryServices{*dm, context, prompter, clock, itemPicker, partnerPicker, memberWindow});
    // Starting the sale here takes number 42 from the counter 41, and every line the tests post
    // carries it.
    ASSERT_EQ(sale->startNewSale(), std::nullopt);
}

void SellingTest::addItem(const Item &item)
{
    // Writes the item to three tables: goods for codes, name and units, m_goods for the prices at
    // till M01, and produits for stock and cost in house 1. The name is the code with a fixed
    // prefix, which the line test reads back as spname.
    QSqlQuery goods(dm->UniConnection1());
    goods.prepare(QStringLiteral(
        "insert into goods (id, goods_code, goods_name, goods_bar, goods_bigbar, goods_unit1, "
        "goods_unit2, goods_num, goods_stop) values (?, ?, ?, ?, ?, '个', '箱', ?, 0)"));
    for (const QVariant &v : {QVariant(item.id), QVariant(item.code),
                              QVariant(QStringLiteral("商品") + item.code), QVariant(item.bar),
                              QVariant(item.bigbar), QVariant(item.packSize)})
        goods.addBindValue(v);
    ASSERT_TRUE(goods.exec()) << goods.lastError().text().toStdString();

    QSqlQuery storeItem(dm->UniConnection1());
    storeItem.prepare(QStringLiteral("insert into m_goods (goods_id, macid, price, memprice, bprice) "
                                     "values (?, 'M01', ?, ?, ?)"));
    for (const QVariant &v : {QVariant(item.id), QVariant(item.price), QVariant(item.memprice),
                              QVariant(item.bprice)})
        storeItem.addBindValue(v);
    ASSERT_TRUE(storeItem.exec()) << storeItem.lastError().text().toStdString();

    QSqlQuery stock(dm->UniConnection1());
    stock.prepare(QStringLiteral("insert into produits (goods_id, house_id, produits_number, "
                                 "produits_price) values (?, 1, ?, ?)"));
    for (const QVariant &v : {QVariant(item.id), QVariant(item.stock), QVariant(item.cost)})
        stock.addBindValue(v);
    ASSERT_TRUE(stock.exec()) << stock.lastError().text().toStdString();
}

void SellingTest::setVolumePrice(int goodsId, int threshold, double price)
{
    // The values are formatted into the SQL text. threshold is the quantity from which
    // groupbuyprice applies, as the 10-piece cases show.
    sql(QStringLiteral("update m_goods set groupbuy = %1, groupbuyprice = %2 where goods_id = %3")
            .arg(threshold)
            .arg(price)
            .arg(goodsId));
}

void SellingTest::scan(const QString &code)
{
    // Puts the code in the window's entry and calls EnterItemCode, as a scan would.
    window.code = code;
    sale->EnterItemCode();
}

void SellingTest::enterQuantity(const QString &quantity)
{
    window.quantityText = quantity;
    sale->AddSaleLine();
}

QSqlQuery SellingTest::lines()
{
    // Ordered by id, so the first row is the first line posted.
    return sql(QStringLiteral("select spcode, spname, unit, dj, cb, sl, zk, je, zkje, POSID, macid, "
                              "opid, sfcx, saleid, sj, trtype, goodid from m_sales_t order by id"));
}

int SellingTest::lineCount()
{
    // Counts the lines of every sale, which in these tests means only sale 42.
    return scalar(QStringLiteral("select count(*) from m_sales_t")).toInt();
}
