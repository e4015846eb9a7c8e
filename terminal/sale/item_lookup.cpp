/*
 * Looks an item up for a sale line. FindStoreItem and FindPartnerItem try the piece statement
 * first and the case statement second, copy the row into the CurrentItem, and pass it to
 * checkStock, which reads the warehouse record and sets the cost. Item rows are read on the Tdm's
 * q2, stock and group prices on q1, and error-log inserts on q3. Each query is finished before its
 * function returns, so the next call can prepare it again. A code missing from the catalogue is
 * logged only when it is at least kLoggedCodeLength characters long.
 */
#include "terminal/sale/item_lookup.h"

#include "common/money/number_format.h"
#include "terminal/sale/lookup_statements.h"
#include "terminal/session/regional_formats.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/store_values.h"
#include "terminal/session/tdm.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <initializer_list>
#include <utility>

namespace {

// Codes shorter than this are typing slips, not labels missing from the catalogue.
constexpr qsizetype kLoggedCodeLength = 5;

const QString kPromotionMark = QStringLiteral("促销");
const QString kNoBarcodeMessage = QStringLiteral(" 没有设置条码!!!!!! !!");
const QString kShortOfStockMessage = QStringLiteral(" 库存不足!! ");

// The price columns of a store item row for a single piece or for a whole case.
struct PackColumns {
    QString barcode;
    QString price;
    QString memberPrice;
    QString specialPrice;
};

// The item queries answer a.* first: m_goods carries a name and a code of its own, so the
// columns the statement names come after them and are taken from the end.
QVariant namedColumn(const QSqlRecord &row, const QString &column)
{
    // Searches from the last field down, so when a.* also carries a field of that name, the column
    // the statement names after it wins. Names are compared case-insensitively.
    for (int i = row.count() - 1; i >= 0; --i) {
        if (row.fieldName(i).compare(column, Qt::CaseInsensitive) == 0)
            return row.value(i);
    }
    // An invalid QVariant when no field matches; its toString() is empty.
    return {};
}

// Runs the item statement on q2 and keeps its first row; false when it has none.
bool firstItemRow(Tdm &dm, const Statement &statement,
                  std::initializer_list<std::pair<QString, QString>> parameters, QSqlRecord &row)
{
    // The record is copied out before finish(), so it stays usable after the shared q2 is
    // released.
    QSqlQuery &q2 = dm.q2();
    prepareStatement(dm, q2, statement);
    for (const auto &[placeholder, value] : parameters)
        bindText(q2, placeholder, value);
    executeStatement(q2);
    // Only the first row is kept. When a code matches one item's code and another's barcode, the
    // order the store answers in decides.
    const bool found = q2.next();
    if (found)
        row = q2.record();
    q2.finish();
    return found;
}

// The item found: goods id, barcode, name and list price, before its stock is checked.
void takeItem(const QSqlRecord &row, const QString &barcodeColumn, const QString &priceColumn,
              CurrentItem &item)
{
    // goods_id and the price go through QSqlRecord::value, which takes the first field of that
    // name, from a.*. Barcode and name use namedColumn, which takes the statement's columns from
    // goods.
    item.goodsId = row.value(QStringLiteral("goods_id")).toString();
    item.barcode = namedColumn(row, barcodeColumn).toString();
    item.name = namedColumn(row, QStringLiteral("name")).toString();
    item.price = readMoney(row.value(priceColumn));
}

QString unitOf(const QSqlRecord &row, bool isCase)
{
    return namedColumn(row, isCase ? QStringLiteral("goods_unit2") : QStringLiteral("goods_unit1"))
        .toString();
}

// Pieces per case for a case (goods_num), 1 for a single piece. checkStock multiplies the unit
// cost by it: a case of 12 at a cost of 2.50 costs 30.00.
Currency packSizeOf(const QSqlRecord &row, bool isCase)
{
    return isCase ? readMoney(namedColumn(row, QStringLiteral("goods_num")))
                  : Currency::fromInteger(1);
}

}  // namespace

ItemLookup::ItemLookup(Tdm &dm, const TerminalContext &context, const Clock &localClock)
    : dm_(dm), context_(context), localClock_(localClock)
{
}

// Answers kItemFound, kItemUnknown, kItemNotStocked or kItemShortOfStock. On a refusal, whatever
// fields were already set stay in item.
int ItemLookup::FindStoreItem(const QString &code, bool member, CurrentItem &item)
{
    requireOpen(dm_);
    // Cleared first, so an earlier item's mark never stays on this one, even when the lookup
    // fails.
    item.promotionMark.clear();

    QSqlRecord row;
    bool isCase = false;
    // The case statement runs only when the piece statement finds nothing, so a code that names
    // both a piece and a case always finds the piece.
    if (!firstItemRow(dm_, kStorePieceItem,
                      {{QStringLiteral(":a"), context_.macid},
                       {QStringLiteral(":code"), code},
                       {QStringLiteral(":barcode"), code}},
                      row)) {
        isCase = true;
        if (!firstItemRow(dm_, kStoreCaseItem,
                          {{QStringLiteral(":a"), context_.macid},
                           {QStringLiteral(":barcode"), code}},
                          row)) {
            logUnknownCode(code);
            return kItemUnknown;
        }
    }

    // A case row is priced from the b-prefixed columns and identified by its case barcode
    // (goods_bigbar).
    const PackColumns columns = isCase
        ? PackColumns{QStringLiteral("goods_bigbar"), QStringLiteral("bprice"),
                      QStringLiteral("bmemprice"), QStringLiteral("blowprice")}
        : PackColumns{QStringLiteral("goods_bar"), QStringLiteral("price"),
                      QStringLiteral("memprice"), QStringLiteral("lowprice")};
    takeItem(row, columns.barcode, columns.price, item);
    // Stock is checked before any price rule, so a refused item returns with its list price and no
    // unit.
    if (const int stock = checkStock(item, packSizeOf(row, isCase)); stock != kItemFound)
        return stock;

    // The member discount belongs to the item just found, so a lookup that is not posted
    // never adds its discount to the next item's line.
    item.memberDiscount = Currency();
    // A member price above 0 replaces the list price, and the difference is kept as the discount.
    // List 10.00 and member 8.50 give a price of 8.50 and a discount of 1.50. Members never get
    // the special price.
    if (member) {
        const Currency memberPrice = readMoney(row.value(columns.memberPrice));
        if (memberPrice > Currency()) {
            item.memberDiscount = item.price - memberPrice;
            item.price = memberPrice;
        }
    } else {
        // A missing special price reads as 0, which never applies.
        const Currency specialPrice = readMoney(row.value(columns.specialPrice));
        // The special price applies only when it is lower: a list price of 10.00 and a special
        // price of 12.00 keep 10.00.
        if (specialPrice > Currency() && item.price > specialPrice)
            item.price = specialPrice;
    }
    item.unit = unitOf(row, isCase);

    // The goods id is bound as a number. Only the first running promotion row is read. Its price
    // may undercut a member or special price already chosen, but it never raises the price.
    QSqlQuery &q2 = dm_.q2();
    prepareStatement(dm_, q2, isCase ? kCasePromotion : kPiecePromotion);
    bindText(q2, QStringLiteral(":A"), context_.macid);
    q2.bindValue(QStringLiteral(":B"), item.goodsId.toLongLong());
    executeStatement(q2);
    if (q2.next()) {
        // A promotion row without a price marks the line but does not give the item away.
        const QVariant promotionPrice = q2.value(0);
        if (!promotionPrice.isNull() && readMoney(promotionPrice) < item.price)
            item.price = readMoney(promotionPrice);
        // The mark is set even when the promotion price is not lower than the current price.
        item.promotionMark = kPromotionMark;
    }
    q2.finish();
    return kItemFound;
}

// Both statements bind the same :uid and :code. The case statement matches goods_code or
// goods_bigbar, whereas the store's case lookup matches only the case barcode. No member, special
// or promotion price applies, and promotionMark stays empty.
int ItemLookup::FindPartnerItem(const QString &code, const QString &partnerId, CurrentItem &item)
{
    requireOpen(dm_);
    item.promotionMark.clear();

    QSqlRecord row;
    bool isCase = false;
    const std::initializer_list<std::pair<QString, QString>> parameters{
        {QStringLiteral(":uid"), partnerId}, {QStringLiteral(":code"), code}};
    if (!firstItemRow(dm_, kPartnerPieceItem, parameters, row)) {
        isCase = true;
        if (!firstItemRow(dm_, kPartnerCaseItem, parameters, row)) {
            logUnknownCode(code);
            return kItemUnknown;
        }
    }

    takeItem(row, isCase ? QStringLiteral("goods_bigbar") : QStringLiteral("goods_bar"),
             isCase ? QStringLiteral("bigprice") : QStringLiteral("price"), item);
    if (const int stock = checkStock(item, packSizeOf(row, isCase)); stock != kItemFound)
        return stock;
    item.unit = unitOf(row, isCase);
    return kItemFound;
}

// Reads the item's stock record in this terminal's warehouse (houseid). Without a record the
// answer is kItemNotStocked, and the cost is left untouched.
int ItemLookup::checkStock(CurrentItem &item, Currency packSize)
{
    QSqlQuery &q1 = dm_.q1();
    prepareStatement(dm_, q1, kItemStock);
    bindText(q1, QStringLiteral(":a"), item.goodsId);
    bindText(q1, QStringLiteral(":b"), context_.houseid);
    executeStatement(q1);
    if (!q1.next()) {
        q1.finish();
        return kItemNotStocked;
    }
    const Currency onHand = readMoney(q1.value(QStringLiteral("produits_number")));
    const Currency costPrice = readMoney(q1.value(QStringLiteral("produits_price")));
    q1.finish();

    // Only whole pieces count: 0.5 on hand is nothing to sell.
    const qint64 wholeOnHand = onHand.truncated();
    if (wholeOnHand < 1) {
        // Without allowZero, the formatted quantity on hand replaces item.barcode, and
        // EnterItemCode shows it in its message. With allowZero the sale goes on and the shortage
        // is only logged.
        if (!dm_.allowZero()) {
            item.barcode = formatGeneral(onHand.toDouble());
            return kItemShortOfStock;
        }
        LogItemError(item.barcode, item.name,
                     item.name + kShortOfStockMessage + QString::number(wholeOnHand));
    }
    // The cost is per line unit: the unit cost times the pieces per case, or times 1 for a piece.
    item.cost = costPrice * packSize;
    return kItemFound;
}

// The typed code is written as both the barcode and the code of the log row.
void ItemLookup::logUnknownCode(const QString &code)
{
    if (code.size() >= kLoggedCodeLength)
        LogItemError(code, code, kNoBarcodeMessage);
}

// The line's barcode is compared with the item's piece barcode first, then its case barcode, each
// with its own threshold and price. No item row, no matching barcode or a quantity below the
// threshold answers 0, which composeLine reads as no volume price. With a threshold of 10, a
// quantity of 12 gets groupbuyprice.
Currency ItemLookup::FindGroupPrice(const QString &goodsId, const QString &barcode,
                                    Currency quantity)
{
    requireOpen(dm_);
    QSqlQuery &q1 = dm_.q1();
    prepareStatement(dm_, q1, kGroupPrice);
    bindText(q1, QStringLiteral(":a"), goodsId);
    bindText(q1, QStringLiteral(":b"), context_.macid);
    executeStatement(q1);
    if (!q1.next()) {
        q1.finish();
        return Currency();
    }
    const QSqlRecord row = q1.record();
    q1.finish();

    // The thresholds are whole numbers compared with the quantity as it is: 2.5 reaches 2.
    if (namedColumn(row, QStringLiteral("goods_bar")).toString() == barcode
        && quantity >= readMoney(row.value(QStringLiteral("groupbuy"))))
        return readMoney(row.value(QStringLiteral("groupbuyprice")));
    if (namedColumn(row, QStringLiteral("goods_bigbar")).toString() == barcode
        && quantity >= readMoney(row.value(QStringLiteral("bgroupbuy"))))
        return readMoney(row.value(QStringLiteral("bgroupbuyprice")));
    return Currency();
}

// Runs on q3, so it can be called from checkStock after q1 is finished and while q2's row is held
// as a copy. Date and date-time come from the local clock.
void ItemLookup::LogItemError(const QString &barcode, const QString &code, const QString &message)
{
    requireOpen(dm_);
    const QDateTime now = localClock_.now();
    QSqlQuery &q3 = dm_.q3();
    prepareStatement(dm_, q3, kItemErrorInsert);
    bindText(q3, QStringLiteral(":barcode"), barcode);
    bindText(q3, QStringLiteral(":code"), code);
    bindText(q3, QStringLiteral(":errmsg"), message);
    bindText(q3, QStringLiteral(":login_id"), context_.operatorId);
    bindText(q3, QStringLiteral(":login_name"), context_.operatorName);
    bindText(q3, QStringLiteral(":ru_date"), now.toString(kShortDateFormat));
    bindText(q3, QStringLiteral(":ru_datetime"), now.toString(kDateTimeFormat));
    executeStatement(q3);
    q3.finish();
}
