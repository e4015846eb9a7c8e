/*
 * Carries out the embedded store's sp_mdsale in four steps. It finds the payment record just
 * written, reads and folds that till's lines of the sale or return, moves warehouse stock by the
 * folded pieces, and adds the item totals to the shift document. Each step prepares its statements
 * through prepare, so the first refused statement throws DatabaseError and ends the call. Changes
 * already made are left to the caller's transaction.
 */
#include "terminal/session/embedded_sp_mdsale.h"

#include "terminal/session/database_error.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/store_routines.h"

#include <QList>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <optional>

namespace {

// The payment record the caller has just written. last_insert_rowid() belongs to this
// connection, so another till's record of the same number is never taken for ours.
const QString kJustWrittenPayment = QStringLiteral(
    "select buyid, macid, posid from m_syfk_m"
    " where id = last_insert_rowid() and saleid = :fkid and inorout = :flag");

// The lines of that number at that till, sale lines for a sale and return lines for a return.
// A line sold under its case barcode moves goods_num pieces per case.
const QString kLinesOfSale = QStringLiteral(
    "select d.goodid,"
    "       coalesce(g.goods_code, d.spcode, '') as goods_code,"
    "       coalesce(g.goods_name, d.spname) as goods_name,"
    "       coalesce(d.unit, '') as unit,"
    "       coalesce(d.sl, 0) as sl,"
    "       coalesce(d.je, 0) as je,"
    "       coalesce(d.sl, 0) *"
    "         case when coalesce(g.goods_bigbar, '') <> '' and d.spcode = g.goods_bigbar"
    "                   and coalesce(g.goods_bar, '') <> g.goods_bigbar and g.goods_num > 0"
    "              then g.goods_num else 1 end as pieces"
    "  from m_sales_d d"
    "  left join goods g on g.id = d.goodid"
    " where d.saleid = :fkid and d.macid = :macid and d.posid = :posid"
    "   and case when d.sfcx = '退货' then 2 else 1 end = :flag");

// The row found for the payment: its shift document and the till (macid, posid) that wrote it. A
// NULL buyId means no document totals are written.
struct Payment {
    QVariant buyId;
    QVariant macid;
    QVariant posid;
};

// One item's net movement, in pieces after case lines are multiplied by goods_num.
struct StockMove {
    QVariant goodsId;
    double pieces = 0;
};

// One document line: number is in the line's own unit, and money is the summed line amounts.
struct ItemTotal {
    QString code;
    QString name;
    QString unit;
    double number = 0;
    double money = 0;
};

// Lines of one sale or return, folded by item for the stock and by item and unit for the
// document totals (a case and a piece of one item are two totals).
struct SaleLines {
    // One entry per non-NULL goods id.
    QList<StockMove> stock;
    // One entry per pair of code and unit, in the order each pair first appears.
    QList<ItemTotal> totals;
};

// Throws instead of returning, so a statement the store cannot prepare ends the whole call like a
// refused execution.
void prepare(QSqlQuery &query, const QString &text)
{
    if (!query.prepare(text))
        throw DatabaseError{query.lastError().text()};
}

// Only a row whose id is this connection's last insert can match, so at most one row comes back.
// Nothing is returned when the last insert was another table's row or carries another number or
// flag.
std::optional<Payment> justWrittenPayment(const QSqlDatabase &db, qint64 fkid, int flag)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    prepare(query, kJustWrittenPayment);
    query.bindValue(QStringLiteral(":fkid"), fkid);
    query.bindValue(QStringLiteral(":flag"), flag);
    executeStatement(query);
    if (!query.next())
        return std::nullopt;
    return Payment{query.value(0), query.value(1), query.value(2)};
}

// Folds with a linear search per line. Example: a case line (sl 1, goods_num 12, so pieces 12) and
// a piece line (sl 2, pieces 2) of one item give one StockMove of 14 pieces. Because their units
// differ, they give two ItemTotals.
SaleLines readLines(const QSqlDatabase &db, qint64 fkid, int flag, const Payment &payment)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    prepare(query, kLinesOfSale);
    query.bindValue(QStringLiteral(":fkid"), fkid);
    query.bindValue(QStringLiteral(":macid"), payment.macid);
    query.bindValue(QStringLiteral(":posid"), payment.posid);
    query.bindValue(QStringLiteral(":flag"), flag);
    executeStatement(query);

    SaleLines lines;
    while (query.next()) {
        const QVariant goodsId = query.value(0);
        const QString code = query.value(1).toString();
        const QString unit = query.value(3).toString();
        const double quantity = query.value(4).toDouble();
        const double money = query.value(5).toDouble();
        const double pieces = query.value(6).toDouble();

        // A line without a goods id moves no stock but still counts in the totals.
        if (!goodsId.isNull()) {
            auto move = std::find_if(lines.stock.begin(), lines.stock.end(),
                                     [&](const StockMove &m) { return m.goodsId == goodsId; });
            if (move == lines.stock.end())
                lines.stock.append({goodsId, pieces});
            else
                move->pieces += pieces;
        }
        auto total = std::find_if(lines.totals.begin(), lines.totals.end(),
                                  [&](const ItemTotal &t) { return t.code == code && t.unit == unit; });
        // The name is taken from the first line of each code and unit; names on later lines are
        // ignored.
        if (total == lines.totals.end())
            lines.totals.append({code, query.value(2).toString(), unit, quantity, money});
        else {
            total->number += quantity;
            total->money += money;
        }
    }
    return lines;
}

// One prepared update is rebound for each item. An item with no produits row in warehouse hid
// updates nothing, and no row is created for it. NULL stock counts as 0.
void moveStock(const QSqlDatabase &db, const QList<StockMove> &moves, int hid, int sign)
{
    QSqlQuery query(db);
    prepare(query, QStringLiteral(
        "update produits set produits_number = coalesce(produits_number, 0) + :delta"
        " where goods_id = :goods and house_id = :house"));
    for (const StockMove &move : moves) {
        // Example: a sale (sign -1) of 14 pieces binds a delta of -14, and a return of the same
        // binds +14.
        query.bindValue(QStringLiteral(":delta"), sign * move.pieces);
        query.bindValue(QStringLiteral(":goods"), move.goodsId);
        query.bindValue(QStringLiteral(":house"), hid);
        executeStatement(query);
    }
}

// The document line of an item keeps its running quantity and money; its price is their ratio.
void addTotals(const QSqlDatabase &db, const QString &table, const QVariant &buyId,
               const QList<ItemTotal> &totals)
{
    // Update first, and insert only when the update matched no line, so each code and unit has one
    // line per document.
    QSqlQuery update(db);
    QSqlQuery insert(db);
    // Each use of the added quantity and money has its own placeholder, bound below to the same
    // value. The price keeps its old value when the new quantity would be zero, so nothing is
    // divided by zero. Example: 3 units and 30 already there, plus 2 units and 24, gives 5, 54 and
    // a price of 10.8.
    prepare(update, QStringLiteral(
        "update %1"
        "   set goods_number = coalesce(goods_number, 0) + :number,"
        "       goods_money = coalesce(goods_money, 0) + :money,"
        "       goods_price = case when coalesce(goods_number, 0) + :number2 <> 0"
        "                          then (coalesce(goods_money, 0) + :money2)"
        "                               / (coalesce(goods_number, 0) + :number3)"
        "                          else goods_price end"
        // Codes and units are written never NULL, so plain equality finds the line by its index.
        " where buy_id = :buy and goods_code = :code and goods_unit1 = :unit").arg(table));
    prepare(insert, QStringLiteral(
        "insert into %1 (buy_id, goods_code, goods_name, goods_unit1,"
        "                goods_number, goods_price, goods_money)"
        " values (:buy, :code, :name, :unit, :number, :price, :money)").arg(table));
    for (const ItemTotal &total : totals) {
        update.bindValue(QStringLiteral(":number"), total.number);
        update.bindValue(QStringLiteral(":number2"), total.number);
        update.bindValue(QStringLiteral(":number3"), total.number);
        update.bindValue(QStringLiteral(":money"), total.money);
        update.bindValue(QStringLiteral(":money2"), total.money);
        update.bindValue(QStringLiteral(":buy"), buyId);
        bindText(update, QStringLiteral(":code"), total.code);
        bindText(update, QStringLiteral(":unit"), total.unit);
        executeStatement(update);
        // A matched row means the document already had this line.
        if (update.numRowsAffected() > 0)
            continue;
        insert.bindValue(QStringLiteral(":buy"), buyId);
        bindText(insert, QStringLiteral(":code"), total.code);
        insert.bindValue(QStringLiteral(":name"), total.name);
        bindText(insert, QStringLiteral(":unit"), total.unit);
        insert.bindValue(QStringLiteral(":number"), total.number);
        // Example: 2 units for 24 gives a price of 12, and a zero quantity gives a price of 0.
        insert.bindValue(QStringLiteral(":price"),
                         total.number != 0 ? total.money / total.number : 0.0);
        insert.bindValue(QStringLiteral(":money"), total.money);
        executeStatement(insert);
    }
}

}  // namespace

// The payment lookup must run before any insert on this connection: addTotals inserts rows, which
// change last_insert_rowid. Refusals return before anything is written.
int embeddedSpMdsale(const QSqlDatabase &db, qint64 fkid, int bkid, int hid, int flag)
{
    // The bank id matters to the back office's accounts, not to stock or the shift totals.
    Q_UNUSED(bkid);
    if (flag != 1 && flag != 2)
        return kSpMdsaleRefused;

    const std::optional<Payment> payment = justWrittenPayment(db, fkid, flag);
    if (!payment)
        return kSpMdsaleRefused;
    const SaleLines lines = readLines(db, fkid, flag, *payment);
    // Every line adds to the totals, so empty totals mean the number has no lines at this till,
    // and the stock list is empty too.
    if (lines.totals.isEmpty())
        return kSpMdsaleRefused;

    const bool sale = flag == 1;
    // A sale takes pieces out of warehouse hid and a return puts them back. Stock is moved before
    // the totals, so a refusal in addTotals comes after the stock updates have run.
    moveStock(db, lines.stock, hid, sale ? -1 : 1);
    // With no shift document on the payment, stock still moves but no totals are written.
    if (!payment->buyId.isNull())
        addTotals(db, sale ? QStringLiteral("buy_goods") : QStringLiteral("buy_goods2"),
                  payment->buyId, lines.totals);
    return kSpMdsaleAccepted;
}
