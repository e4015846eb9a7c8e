#pragma once

#include "terminal/sale/item_lookup.h"
#include "terminal/sale/tests/sale_store.h"
#include "terminal/session/terminal_context.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

// One item of store 001, named "商品<id>", sold by the piece (听) and by the case of 24 (箱),
// with its prices and its stock in warehouse 1 at a cost of 2.50 a piece.
struct StoreItem {
    int id = 1;
    QString code = QStringLiteral("A001");
    QString bar = QStringLiteral("6901234567892");
    QString bigbar = QStringLiteral("16901234567899");
    int stop = 0;
    QVariant price = 4.0;
    QVariant memprice = 0.0;
    QVariant lowprice = 0.0;
    QVariant bprice = 90.0;
    QVariant bmemprice = 0.0;
    QVariant blowprice = 0.0;
    int groupbuy = 0;
    double groupbuyprice = 0;
    int bgroupbuy = 0;
    double bgroupbuyprice = 0;
    std::optional<double> stock = 10;  // nothing: no stock record
    QString macid = QStringLiteral("001");
};

// A promotion line of store 001, running until the end of the century unless told otherwise.
struct StorePromotion {
    QVariant cxj;
    QVariant bcxj;
    QString lastDay = QStringLiteral("2099-12-31 00:00:00");
    QString endTime = QStringLiteral("23:59");
};

// The embedded store with store 001, warehouse 1 and operator 7 at the till, and the item
// lookup on it. The terminal's clock stands at 2026-03-04 09:31:05.
class ItemStoreTest : public SaleStoreTest {
protected:
    void SetUp() override;

    // Link.ini lets the till sell what the warehouse does not hold.
    void allowZero();
    void add(const StoreItem &item);
    void promote(int goodsId, const StorePromotion &promotion);
    void partnerPrice(int partner, int goodsId, double price, double bigprice);
    // Empties the item, price, stock, promotion and error-log tables.
    void clearItems();
    // The rows of m_errlog: barcode, code, errmsg, login_id, login_name, ru_date, ru_datetime.
    QList<QStringList> errorLog();

    static QString nameOf(int id) { return QStringLiteral("商品%1").arg(id); }

    TerminalContext context;
    SettableClock localClock{QDateTime(QDate(2026, 3, 4), QTime(9, 31, 5))};
    std::unique_ptr<ItemLookup> lookup;

private:
    void run(const QString &text, const QVariantList &values);
    int nextPromotionId_ = 1;
};
