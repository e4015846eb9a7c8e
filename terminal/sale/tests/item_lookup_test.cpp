/*
 * Exercises ItemLookup against the embedded store that ItemStoreTest seeds. Store lookups choose
 * among list, special, member and promotion prices for a piece or a case, and partner lookups
 * price from the partner's own list. Other tests cover the stock check in warehouse 1 with and
 * without allowzero, error-log rows for unknown codes and short stock, volume prices by threshold,
 * and the query plans of every read statement. Table-driven cases clear the tables and seed one
 * item through add, promote and partnerPrice. They then call the lookup and compare each
 * CurrentItem field or the returned code.
 */
#include "terminal/sale/item_lookup.h"

#include "terminal/sale/lookup_statements.h"
#include "terminal/sale/tests/item_store.h"
#include "terminal/session/database_error.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// These equal StoreItem's default bar and bigbar, so either code finds item 1, as a piece or as a
// case.
const QString kPiece = u"6901234567892"_s;
const QString kCase = u"16901234567899"_s;
// A lookup writes this into promotionMark when a running promotion touches the item, even if the
// promotion does not lower the price.
const QString kMark = u"促销"_s;

Currency money(const char *text)
{
    // value() assumes the text parses, so only the literal amounts of these tables go through
    // here.
    return Currency::parse(QString::fromLatin1(text)).value();
}

using ItemLookupTest = ItemStoreTest;

// Amounts are kept as text and turned into Currency by money(). An empty mark means no promotion
// applied.
struct PriceCase {
    const char *title;
    StoreItem item;
    std::optional<StorePromotion> promotion;
    bool member;
    QString code;
    const char *price;
    QString unit;
    QString barcode;
    const char *cost;
    QString mark;
    const char *memberDiscount;
};

TEST_F(ItemLookupTest, PricesTheStoresItemByPieceAndByCase)
{
    // Promotion prices are 3.0 a piece and 80.0 a case, ending far ahead by default. In the table,
    // a special price is taken only when it is positive and below list: 3.5 under 4 wins, while
    // 5.0, -1 and null leave 4. A member takes memprice and the discount is list minus it, 4 − 3.8
    // = 0.2, or 90 − 86 = 4 for a case. A member with memprice 0 gets list 4, not the 3.5 special.
    // A promotion lowers the price only when below the price already chosen (3 under 3.8, but not
    // 3.6 over 3.5), yet marks the item either way.
    const StorePromotion running{3.0, 80.0};
    // clang-format off
    const PriceCase cases[] = {
        {"list price", {}, {}, false, kPiece, "4", u"听"_s, kPiece, "2.5", {}, "0"},
        {"by item code", {}, {}, false, u"A001"_s, "4", u"听"_s, kPiece, "2.5", {}, "0"},
        {"code in other letter case", {}, {}, false, u"a001"_s, "4", u"听"_s, kPiece, "2.5", {}, "0"},
        {"trailing blank", {}, {}, false, kPiece + u' ', "4", u"听"_s, kPiece, "2.5", {}, "0"},
        {"special below", {.lowprice = 3.5}, {}, false, kPiece, "3.5", u"听"_s, kPiece, "2.5", {}, "0"},
        {"special above", {.lowprice = 5.0}, {}, false, kPiece, "4", u"听"_s, kPiece, "2.5", {}, "0"},
        {"special negative", {.lowprice = -1.0}, {}, false, kPiece, "4", u"听"_s, kPiece, "2.5", {}, "0"},
        {"special missing", {.lowprice = QVariant()}, {}, false, kPiece, "4", u"听"_s, kPiece, "2.5", {}, "0"},
        {"member price", {.memprice = 3.8}, {}, true, kPiece, "3.8", u"听"_s, kPiece, "2.5", {}, "0.2"},
        {"member ignores special", {.memprice = 0.0, .lowprice = 3.5}, {}, true, kPiece, "4", u"听"_s,
         kPiece, "2.5", {}, "0"},
        {"non-member ignores member price", {.memprice = 3.8}, {}, false, kPiece, "4", u"听"_s, kPiece,
         "2.5", {}, "0"},
        {"member, then promotion", {.memprice = 3.8}, running, true, kPiece, "3", u"听"_s, kPiece, "2.5",
         kMark, "0.2"},
        {"special, then promotion above it", {.lowprice = 3.5}, StorePromotion{3.6, 80.0}, false, kPiece,
         "3.5", u"听"_s, kPiece, "2.5", kMark, "0"},
        {"promotion above price marks only", {}, StorePromotion{5.0, 80.0}, false, kPiece, "4", u"听"_s,
         kPiece, "2.5", kMark, "0"},
        {"promotion without a price marks only", {}, StorePromotion{}, false, kPiece, "4", u"听"_s, kPiece,
         "2.5", kMark, "0"},
        {"case", {}, {}, false, kCase, "90", u"箱"_s, kCase, "60", {}, "0"},
        {"case special", {.blowprice = 85.0}, {}, false, kCase, "85", u"箱"_s, kCase, "60", {}, "0"},
        {"case member", {.bmemprice = 86.0}, {}, true, kCase, "86", u"箱"_s, kCase, "60", {}, "4"},
        {"case promotion", {}, running, false, kCase, "80", u"箱"_s, kCase, "60", kMark, "0"},
    };
    // clang-format on
    for (const PriceCase &c : cases) {
        SCOPED_TRACE(c.title);
        clearItems();
        add(c.item);
        if (c.promotion)
            promote(c.item.id, *c.promotion);

        // A stale mark from an earlier item must be overwritten, and cleared when no promotion
        // runs.
        CurrentItem item;
        item.promotionMark = u"the item before's"_s;
        ASSERT_EQ(lookup->FindStoreItem(c.code, c.member, item), kItemFound);
        EXPECT_EQ(item.goodsId, u"1"_s);
        EXPECT_EQ(item.name, nameOf(1));
        EXPECT_EQ(item.price, money(c.price));
        EXPECT_EQ(item.unit, c.unit);
        EXPECT_EQ(item.barcode, c.barcode);
        // Cost is 2.5 a piece from the produits row. A case costs 2.5 × 24 = 60, the goods_num
        // that add writes.
        EXPECT_EQ(item.cost, money(c.cost));
        EXPECT_EQ(item.promotionMark, c.mark);
        EXPECT_EQ(item.memberDiscount, money(c.memberDiscount));
        // An item found with stock 10 logs nothing.
        EXPECT_TRUE(errorLog().isEmpty());
    }
}

// Item 2 gives 5.0 − 4.7 = 0.3, which replaces item 1's 0.2 rather than adding to it. A non-member
// lookup resets the discount to zero.
TEST_F(ItemLookupTest, TheMemberDiscountIsTheLastItemsOnly)
{
    add({.id = 1, .code = u"A001"_s, .bar = u"111111"_s, .bigbar = u"911111"_s, .memprice = 3.8});
    add({.id = 2, .code = u"A002"_s, .bar = u"222222"_s, .bigbar = u"922222"_s, .price = 5.0,
         .memprice = 4.7});
    CurrentItem item;
    ASSERT_EQ(lookup->FindStoreItem(u"111111"_s, true, item), kItemFound);
    ASSERT_EQ(lookup->FindStoreItem(u"222222"_s, true, item), kItemFound);
    EXPECT_EQ(item.memberDiscount, money("0.3"));
    ASSERT_EQ(lookup->FindStoreItem(u"111111"_s, false, item), kItemFound);
    EXPECT_EQ(item.memberDiscount, Currency());
}

// "777777" is item 1's own code and item 2's case barcode. The piece match wins, so item 1 comes
// back by the piece with its own bar.
TEST_F(ItemLookupTest, ThePieceComesBeforeAnotherItemsCase)
{
    add({.id = 1, .code = u"777777"_s, .bar = u"111111"_s, .bigbar = u"911111"_s});
    add({.id = 2, .code = u"A002"_s, .bar = u"222222"_s, .bigbar = u"777777"_s});
    CurrentItem item;
    ASSERT_EQ(lookup->FindStoreItem(u"777777"_s, false, item), kItemFound);
    EXPECT_EQ(item.goodsId, u"1"_s);
    EXPECT_EQ(item.barcode, u"111111"_s);
    EXPECT_EQ(item.unit, u"听"_s);
}

// Item 1 belongs to store 002 while the context is store 001, and item 2 is stopped. Neither its
// piece nor its case code is found.
TEST_F(ItemLookupTest, ItemsOfOtherStoresAndStoppedItemsAreUnknown)
{
    add({.id = 1, .bar = u"111111"_s, .bigbar = u"911111"_s, .macid = u"002"_s});
    add({.id = 2, .code = u"A002"_s, .bar = u"222222"_s, .bigbar = u"922222"_s, .stop = 1});
    for (const QString &code : {u"111111"_s, u"911111"_s, u"222222"_s, u"922222"_s}) {
        SCOPED_TRACE(code.toStdString());
        CurrentItem item;
        EXPECT_EQ(lookup->FindStoreItem(code, false, item), kItemUnknown);
    }
}

struct StockCase {
    const char *title;
    std::optional<double> stock;
    bool allowZero;
    int result;
    QString barcode;
    QString loggedMessage;  // empty: nothing logged
};

// When stock is short and not allowed, item.barcode carries the stock figure as text instead of
// the code. With allowzero the item is sold and a row is logged whose figure drops the fraction:
// 0.5 shows as 0 and −2.5 as −2. A missing stock row gives kItemNotStocked whatever the setting.
TEST_F(ItemLookupTest, OnlyAWholePieceInTheWarehouseCanBeSold)
{
    const StockCase cases[] = {
        {"one piece", 1.0, false, kItemFound, kPiece, {}},
        {"nothing", 0.0, false, kItemShortOfStock, u"0"_s, {}},
        {"half a piece", 0.5, false, kItemShortOfStock, u"0.5"_s, {}},
        {"owed", -2.0, false, kItemShortOfStock, u"-2"_s, {}},
        {"no stock record", std::nullopt, false, kItemNotStocked, kPiece, {}},
        {"nothing, allowed", 0.0, true, kItemFound, kPiece, u"商品1 库存不足!! 0"_s},
        {"half a piece, allowed", 0.5, true, kItemFound, kPiece, u"商品1 库存不足!! 0"_s},
        {"owed, allowed", -2.5, true, kItemFound, kPiece, u"商品1 库存不足!! -2"_s},
        {"no stock record, allowed", std::nullopt, true, kItemNotStocked, kPiece, {}},
    };
    for (const StockCase &c : cases) {
        SCOPED_TRACE(c.title);
        clearItems();
        // Rewrites Link.ini and reopens the database so the store reads the flag before the item
        // is added.
        if (c.allowZero)
            allowZero();
        add({.stock = c.stock});
        // Partner 5 gets a price row so the partner path finds the same item, and both paths must
        // reach the same stock outcome.
        partnerPrice(5, 1, 3.3, 75);

        for (const bool partner : {false, true}) {
            SCOPED_TRACE(partner ? "partner" : "store");
            // Emptied before each path so each path's log is compared on its own.
            sql(u"delete from m_errlog"_s);
            CurrentItem item;
            EXPECT_EQ(partner ? lookup->FindPartnerItem(kPiece, u"5"_s, item)
                              : lookup->FindStoreItem(kPiece, false, item),
                      c.result);
            EXPECT_EQ(item.barcode, c.barcode);
            EXPECT_EQ(item.goodsId, u"1"_s);
            QList<QStringList> logged;
            // Logged rows carry operator 7 and the terminal clock's 2026-03-04 09:31:05 from the
            // fixture.
            if (!c.loggedMessage.isEmpty())
                logged << QStringList{kPiece,      u"商品1"_s,      c.loggedMessage,
                                      u"7"_s,      u"王收银"_s,     u"2026-03-04"_s,
                                      u"2026-03-04 09:31:05"_s};
            EXPECT_EQ(errorLog(), logged);
        }
    }
}

// The only stock row is in warehouse 2, but the context's house is 1, so the item counts as not
// stocked.
TEST_F(ItemLookupTest, StockOfAnotherWarehouseDoesNotCount)
{
    add({.stock = std::nullopt});
    sql(u"insert into produits (goods_id, house_id, produits_number, produits_price) "
        "values (1, 2, 50, 2.5)"_s);
    CurrentItem item;
    EXPECT_EQ(lookup->FindStoreItem(u"A001"_s, false, item), kItemNotStocked);
}

TEST_F(ItemLookupTest, UnknownCodesOfFiveCharactersOrMoreAreLogged)
{
    // The partner row lets the partner path reach the same unknown-code handling.
    partnerPrice(5, 1, 3.3, 75);
    const QStringList logged{u"12345"_s,      u"12345"_s,     u" 没有设置条码!!!!!! !!"_s,
                             u"7"_s,          u"王收银"_s,    u"2026-03-04"_s,
                             u"2026-03-04 09:31:05"_s};
    for (const bool partner : {false, true}) {
        SCOPED_TRACE(partner ? "partner" : "store");
        sql(u"delete from m_errlog"_s);
        // The four-character code is unknown and logs nothing. The five-character one logs one row
        // with the code in both the barcode and code columns.
        for (const QString &code : {u"1234"_s, u"12345"_s}) {
            CurrentItem item;
            EXPECT_EQ(partner ? lookup->FindPartnerItem(code, u"5"_s, item)
                              : lookup->FindStoreItem(code, false, item),
                      kItemUnknown);
        }
        EXPECT_EQ(errorLog(), QList<QStringList>{logged});
    }
}

struct EndCase {
    const char *title;
    QString lastDay;
    QString endTime;
    bool running;
};

// The server clock stands at 2026-03-04 09:30:00.
TEST_F(ItemLookupTest, APromotionRunsUntilItsLastDaysEndTimeOnTheServerClock)
{
    // The end is the last day's date joined with endTime. Exactly 09:30 already counts as ended, a
    // date-only last day is accepted, and tomorrow at 08:00 still runs even though 08:00 is
    // earlier than now.
    const EndCase cases[] = {
        {"ends a minute from now", u"2026-03-04 00:00:00"_s, u"09:31"_s, true},
        {"ended a minute ago", u"2026-03-04 00:00:00"_s, u"09:29"_s, false},
        {"ends this very moment", u"2026-03-04 00:00:00"_s, u"09:30"_s, false},
        {"last day as a date alone", u"2026-03-04"_s, u"09:31"_s, true},
        {"tomorrow, earlier in the day", u"2026-03-05 00:00:00"_s, u"08:00"_s, true},
        {"yesterday, later in the day", u"2026-03-03 00:00:00"_s, u"23:59"_s, false},
    };
    for (const EndCase &c : cases) {
        SCOPED_TRACE(c.title);
        clearItems();
        add({});
        promote(1, {3.0, 80.0, c.lastDay, c.endTime});
        // One promotion row carries both the piece and the case price, so both units end together.
        for (const bool isCase : {false, true}) {
            CurrentItem item;
            ASSERT_EQ(lookup->FindStoreItem(isCase ? kCase : kPiece, false, item), kItemFound);
            EXPECT_EQ(item.promotionMark, c.running ? kMark : QString());
            const char *listPrice = isCase ? "90" : "4";
            const char *promotionPrice = isCase ? "80" : "3";
            EXPECT_EQ(item.price, money(c.running ? promotionPrice : listPrice));
        }
    }
}

// The lookup is built on localClock, which stays on the wrong side of the end both times. First
// the server clock at 09:30:59.999 is just before 09:31, so the promotion runs. Then at 09:31 it
// has ended and list price 4 returns.
TEST_F(ItemLookupTest, TheServerClockDecidesNotTheTerminals)
{
    add({});
    promote(1, {3.0, 80.0, u"2026-03-04 00:00:00"_s, u"09:31"_s});
    localClock.set(QDateTime(QDate(2026, 3, 4), QTime(10, 0)));
    CurrentItem item;
    clock.set(QDateTime(QDate(2026, 3, 4), QTime(9, 30, 59, 999)));
    ASSERT_EQ(lookup->FindStoreItem(u"A001"_s, false, item), kItemFound);
    EXPECT_EQ(item.promotionMark, kMark);
    localClock.set(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
    clock.set(QDateTime(QDate(2026, 3, 4), QTime(9, 31)));
    ASSERT_EQ(lookup->FindStoreItem(u"A001"_s, false, item), kItemFound);
    EXPECT_EQ(item.promotionMark, QString());
    EXPECT_EQ(item.price, money("4"));
}

// Member, special and promotion prices are all seeded, yet a partner lookup takes only that
// partner's row. It clears promotionMark and leaves memberDiscount at whatever it held, 0.7 here.
TEST_F(ItemLookupTest, PartnerPricesTakeNoOtherPriceRule)
{
    add({.memprice = 3.8, .lowprice = 3.5, .bmemprice = 86.0, .blowprice = 85.0});
    promote(1, {3.0, 80.0});
    partnerPrice(5, 1, 3.3, 75);
    partnerPrice(6, 1, 3.9, 88);

    struct {
        QString code;
        QString partner;
        const char *price;
        QString unit;
        QString barcode;
        const char *cost;
    } const cases[] = {
        {kPiece, u"5"_s, "3.3", u"听"_s, kPiece, "2.5"},
        {u"A001"_s, u"6"_s, "3.9", u"听"_s, kPiece, "2.5"},
        {kCase, u"5"_s, "75", u"箱"_s, kCase, "60"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        CurrentItem item;
        item.promotionMark = kMark;
        item.memberDiscount = money("0.7");
        ASSERT_EQ(lookup->FindPartnerItem(c.code, c.partner, item), kItemFound);
        EXPECT_EQ(item.goodsId, u"1"_s);
        EXPECT_EQ(item.name, nameOf(1));
        EXPECT_EQ(item.price, money(c.price));
        EXPECT_EQ(item.unit, c.unit);
        EXPECT_EQ(item.barcode, c.barcode);
        EXPECT_EQ(item.cost, money(c.cost));
        EXPECT_EQ(item.promotionMark, QString());
        EXPECT_EQ(item.memberDiscount, money("0.7"));
    }
    CurrentItem item;
    // Partner 9 has no price row, so the item is unknown to it even though the store has it.
    EXPECT_EQ(lookup->FindPartnerItem(u"A001"_s, u"9"_s, item), kItemUnknown);
}

struct GroupCase {
    const char *title;
    StoreItem item;
    QString barcode;
    const char *quantity;
    const char *answer;
};

// The threshold is inclusive and compared with fractional quantities: 10 of 10 and 2.5 of 2
// qualify, 9 and 1.5 do not. A zero threshold applies from any quantity, and a case uses bgroupbuy
// with its own price. A zero Currency means no volume price, as for a foreign barcode, another
// store's item or an item with no volume price.
TEST_F(ItemLookupTest, TheVolumePriceAppliesFromItsThreshold)
{
    const StoreItem fromTen{.groupbuy = 10, .groupbuyprice = 3.2};
    const StoreItem fromTwo{.groupbuy = 2, .groupbuyprice = 3.2, .bgroupbuy = 5, .bgroupbuyprice = 80};
    const GroupCase cases[] = {
        {"12 pieces from 10", fromTen, kPiece, "12", "3.2"},
        {"10 pieces from 10", fromTen, kPiece, "10", "3.2"},
        {"9 pieces from 10", fromTen, kPiece, "9", "0"},
        {"2.5 reaches 2", fromTwo, kPiece, "2.5", "3.2"},
        {"1.5 does not reach 2", fromTwo, kPiece, "1.5", "0"},
        {"no threshold", {.groupbuy = 0, .groupbuyprice = 3.1}, kPiece, "2", "3.1"},
        {"no volume price", {}, kPiece, "12", "0"},
        {"5 cases from 5", fromTwo, kCase, "5", "80"},
        {"4 cases from 5", fromTwo, kCase, "4", "0"},
        {"another barcode", fromTwo, u"123"_s, "12", "0"},
        {"another store's item", {.groupbuy = 2, .groupbuyprice = 3.2, .macid = u"002"_s}, kPiece,
         "12", "0"},
    };
    for (const GroupCase &c : cases) {
        SCOPED_TRACE(c.title);
        clearItems();
        add(c.item);
        EXPECT_EQ(lookup->FindGroupPrice(u"1"_s, c.barcode, money(c.quantity)), money(c.answer));
    }
    // An unknown goods id also yields zero rather than failing.
    EXPECT_EQ(lookup->FindGroupPrice(u"99"_s, kPiece, money("12")), Currency());
}

TEST_F(ItemLookupTest, ARefusedStatementReachesTheCaller)
{
    add({});
    partnerPrice(5, 1, 3.3, 75);
    // With the stock table gone the lookup statements fail to run, and both paths throw instead of
    // returning a result code.
    sql(u"drop table produits"_s);
    CurrentItem item;
    EXPECT_THROW(lookup->FindStoreItem(u"A001"_s, false, item), DatabaseError);
    EXPECT_THROW(lookup->FindPartnerItem(u"A001"_s, u"5"_s, item), DatabaseError);
}

// The embedded store keeps no statistics, so these are the plans of a large store too.
TEST_F(ItemLookupTest, NoLookupWalksATable)
{
    // Matches named parameters such as ":code"; captured(0) keeps the colon, which bindValue
    // expects.
    static const QRegularExpression placeholder(u":([A-Za-z_]\\w*)"_s);
    for (const Statement &statement : lookupStatements()) {
        const QString text = QString::fromUtf16(statement.sqlite);
        // Only the reads are held to the index rule.
        if (text.startsWith(u"insert"))
            continue;
        SCOPED_TRACE(QString::fromUtf16(statement.name).toStdString());
        QSqlQuery query(dm->UniConnection1());
        ASSERT_TRUE(query.prepare(u"explain query plan "_s + text));
        for (auto m = placeholder.globalMatch(text); m.hasNext();)
            query.bindValue(m.next().captured(0), u"1"_s);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
        QStringList plan;
        while (query.next())
            plan << query.value(u"detail"_s).toString();
        // An empty plan would let every check below pass without proving anything.
        ASSERT_FALSE(plan.isEmpty());
        const std::string steps = plan.join(u'\n').toStdString();

        // A SCAN step in SQLite's plan means a table is read row by row.
        for (const QString &step : plan)
            EXPECT_FALSE(step.startsWith(u"SCAN")) << steps;
        // The code leads: neither the store's nor a partner's whole price list is walked.
        if (text.contains(u"goods_bar=") || text.contains(u"goods_bigbar=")) {
            // A lookup by barcode must start either from an OR over several indexes or from one of
            // the goods indexes.
            EXPECT_TRUE(plan.first() == u"MULTI-INDEX OR" || plan.first().contains(u"ix_goods_"))
                << steps;
        }
        // Either code may be the one scanned: both indexes serve the piece queries.
        if (text.contains(u"goods_code=") && text.contains(u"goods_bar=")) {
            EXPECT_TRUE(plan.contains(u"SEARCH b USING INDEX ix_goods_code (goods_code=?)"_s)
                        && plan.contains(u"SEARCH b USING INDEX ix_goods_bar (goods_bar=?)"_s))
                << steps;
        }
    }
}

}  // namespace
