/*
 * Builds the item lookup fixture on store 001, warehouse 1 and operator 7, and seeds its tables
 * with plain SQL. add writes one item's goods and m_goods rows, plus a produits row when it has
 * stock. promote writes an m_cxsetup end row and an m_xscx price row under one shared id, and
 * partnerPrice writes a conacts_goods row. Each insert passes through run, which fails the test on
 * a refused statement.
 */
#include "terminal/sale/tests/item_store.h"

#include <QSqlError>
#include <QSqlQuery>

void ItemStoreTest::SetUp()
{
    SaleStoreTest::SetUp();
    // After a fatal failure in the base setup the store is unusable, so the lookup is not built.
    if (HasFatalFailure())
        return;
    // These match the seeded rows: add's default macid, promote's fixed '001' and produits' house
    // 1.
    context.macid = QStringLiteral("001");
    context.houseid = QStringLiteral("1");
    context.operatorId = QStringLiteral("7");
    context.operatorName = QStringLiteral("王收银");
    // Logged rows are stamped from localClock, the terminal clock, not from the server clock.
    lookup = std::make_unique<ItemLookup>(*dm, context, localClock);
}

void ItemStoreTest::allowZero()
{
    writeLinkIni("allowzero=1\r\n");
    TerminalContext settings;
    ASSERT_TRUE(dm->OpenDatabase(settings));
    ASSERT_TRUE(dm->allowZero());
}

void ItemStoreTest::add(const StoreItem &item)
{
    // goods_num 24 is the pieces per case; the lookup's case cost of 60 comes from it.
    run(QStringLiteral("insert into goods (id, goods_code, goods_name, goods_bar, goods_bigbar, "
                       "goods_unit1, goods_unit2, goods_num, goods_stop) "
                       "values (?, ?, ?, ?, ?, '听', '箱', 24, ?)"),
        {item.id, item.code, nameOf(item.id), item.bar, item.bigbar, item.stop});
    // The back office's own name and code columns differ from the item's on purpose.
    run(QStringLiteral("insert into m_goods (goods_id, macid, price, memprice, lowprice, bprice, "
                       "bmemprice, blowprice, groupbuy, groupbuyprice, bgroupbuy, bgroupbuyprice, "
                       "name, code) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'back office name', 'X')"),
        {item.id, item.macid, item.price, item.memprice, item.lowprice, item.bprice,
         item.bmemprice, item.blowprice, item.groupbuy, item.groupbuyprice, item.bgroupbuy,
         item.bgroupbuyprice});
    // Without this row a lookup reports kItemNotStocked.
    if (item.stock) {
        run(QStringLiteral("insert into produits (goods_id, house_id, produits_number, "
                           "produits_price) values (?, 1, ?, 2.5)"),
            {item.id, *item.stock});
    }
}

void ItemStoreTest::promote(int goodsId, const StorePromotion &promotion)
{
    // The id ties both promotion rows together; it only rises, so no two promotions in one test
    // share an id.
    const int id = nextPromotionId_++;
    run(QStringLiteral("insert into m_cxsetup (id, rq_e, time_e) values (?, ?, ?)"),
        {id, promotion.lastDay, promotion.endTime});
    run(QStringLiteral("insert into m_xscx (id, macid, goods_id, cxj, bcxj) "
                       "values (?, '001', ?, ?, ?)"),
        {id, goodsId, promotion.cxj, promotion.bcxj});
}

void ItemStoreTest::partnerPrice(int partner, int goodsId, double price, double bigprice)
{
    run(QStringLiteral("insert into conacts_goods (con_id, goods_id, price, bigprice) "
                       "values (?, ?, ?, ?)"),
        {partner, goodsId, price, bigprice});
}

void ItemStoreTest::clearItems()
{
    for (const char *table :
         {"goods", "m_goods", "produits", "m_cxsetup", "m_xscx", "conacts_goods", "m_errlog"})
        sql(QStringLiteral("delete from %1").arg(QLatin1String(table)));
}

QList<QStringList> ItemStoreTest::errorLog()
{
    QList<QStringList> rows;
    QSqlQuery query = sql(QStringLiteral("select barcode, code, errmsg, login_id, login_name, "
                                         "ru_date, ru_datetime from m_errlog"));
    while (query.next()) {
        QStringList row;
        // Seven columns in the select's order, each turned to text for comparison.
        for (int i = 0; i < 7; ++i)
            row << query.value(i).toString();
        rows << row;
    }
    return rows;
}

void ItemStoreTest::run(const QString &text, const QVariantList &values)
{
    QSqlQuery query(dm->UniConnection1());
    ASSERT_TRUE(query.prepare(text)) << query.lastError().text().toStdString();
    // Values bind by position, in the order of the statement's placeholders.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
}
