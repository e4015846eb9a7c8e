/*
 * Builds a benchmark store in a program folder. store.db is opened through a named SQLite
 * connection, the schema is created, and then the terminal, items, promotions and members are
 * written in one transaction before Link.ini is written. Inserter holds one prepared positional
 * insert per table; each fill function stops at the first refused row and leaves the reason in the
 * shared error string. The piece, case and member codes that lookups should find are gathered into
 * LargeStore as their rows are written. On any failure, the caller gets no store and the reason.
 */
#include "bench/lookup/large_store.h"

#include "terminal/schema/store_schema.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <random>

namespace {

// These identities are written into m_mac and m_poslist and returned in LargeStore, so benchmarks
// address the same store and terminal.
const QString kStore = QStringLiteral("001");
const QString kWarehouse = QStringLiteral("1");
const QString kTerminal = QStringLiteral("01");
const QString kHardid = QStringLiteral("BENCH-0001");
constexpr int kPromotions = 100;

// One prepared insert; rows come in column order. The first refusal is kept for the caller.
class Inserter {
public:
    // Builds "insert into table (a,b,c) values (?,?,?)" with one mark per column; prepared_
    // records whether the driver accepted it.
    Inserter(const QSqlDatabase &db, const QString &table, const QStringList &columns)
        : query_(db), table_(table)
    {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        prepared_ = query_.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                                       .arg(table, columns.join(u','), marks.join(u',')));
    }

    // Values are bound by position, so they must come in column order and in the same number. A
    // failed prepare is reported here, with the table name in front.
    bool add(const QVariantList &values, QString &error)
    {
        if (prepared_) {
            for (qsizetype i = 0; i < values.size(); ++i)
                query_.bindValue(int(i), values.at(i));
            if (query_.exec())
                return true;
        }
        error = QStringLiteral("%1: %2").arg(table_, query_.lastError().text());
        return false;
    }

private:
    QSqlQuery query_;
    QString table_;
    bool prepared_ = false;
};

QString pieceBarcode(int id)
{
    // "69" followed by the id padded to 11 digits: id 42 gives 6900000000042. The case form below
    // adds a leading 1, so piece and case codes never collide.
    return QStringLiteral("69%1").arg(id, 11, 10, QLatin1Char('0'));
}

QString caseBarcode(int id)
{
    return QStringLiteral("169%1").arg(id, 11, 10, QLatin1Char('0'));
}

// Cents as yuan, so prices are exact to the cent as a back office writes them.
double yuan(int cents)
{
    // 1234 cents gives 12.34.
    return cents / 100.0;
}

bool fillTerminal(const QSqlDatabase &db, QString &error)
{
    Inserter mac(db, QStringLiteral("m_mac"), {"macid", "bankid", "houseid", "housename", "bankrate"});
    Inserter terminal(db, QStringLiteral("m_poslist"),
                      {"hardid", "macid", "posid", "workid", "state", "curdate", "userid"});
    Inserter plan(db, QStringLiteral("m_workid"), {"macid", "workid", "start", "ends"});
    // Writes one store, one terminal that is not yet on shift, and one shift plan covering the
    // whole day; && stops at the first refusal.
    return mac.add({kStore, "1", kWarehouse, QStringLiteral("总仓"), 0.006}, error)
        && terminal.add({kHardid, kStore, kTerminal, "", QStringLiteral("未开始"),
                         "2000-01-01 00:00:00", ""},
                        error)
        && plan.add({kStore, "01", "00:00", "23:59"}, error);
}

bool fillItems(const QSqlDatabase &db, const LargeStoreShape &shape, LargeStore &store,
               QString &error)
{
    Inserter goods(db, QStringLiteral("goods"),
                   {"id", "goods_code", "goods_name", "goods_bar", "goods_bigbar", "goods_unit1",
                    "goods_unit2", "goods_num", "goods_stop", "goods_letter"});
    Inserter prices(db, QStringLiteral("m_goods"),
                    {"goods_id", "macid", "price", "memprice", "lowprice", "bprice", "bmemprice",
                     "blowprice", "groupbuy", "groupbuyprice", "bgroupbuy", "bgroupbuyprice",
                     "code", "name"});
    Inserter stock(db, QStringLiteral("produits"),
                   {"goods_id", "house_id", "produits_number", "produits_price"});
    // The fixed seed makes every build write the same prices and stock.
    std::mt19937 random(20260304);
    std::uniform_int_distribution<int> cents(100, 9900);
    std::uniform_int_distribution<int> onHand(0, 500);
    for (int id = 1; id <= shape.items; ++id) {
        // With caseEvery 4, items 4, 8, 12 and so on also sell by the case; 0 turns cases off.
        const bool sellsCases = shape.caseEvery > 0 && id % shape.caseEvery == 0;
        // Case items with an even id hold 12 pieces and odd ones 24; with caseEvery 4, every case
        // item is even.
        const int packSize = sellsCases ? 12 * (1 + id % 2) : 1;
        const int price = cents(random);
        // Integer cents are floored, so 1999 gives a member price of 1899; 0 means the item has no
        // such price.
        const int memberPrice = id % 3 == 0 ? price * 95 / 100 : 0;
        const int specialPrice = id % 7 == 0 ? price * 90 / 100 : 0;
        // For example, 1000 cents times 12 pieces times 92/100 is 11040 cents, 110.40 yuan per
        // case.
        const int casePrice = price * packSize * 92 / 100;
        const QString code = QStringLiteral("G%1").arg(id, 6, 10, QLatin1Char('0'));
        const QString name = QStringLiteral("商品%1").arg(id);
        // Items without cases get a null goods_bigbar.
        const QVariant bigbar = sellsCases ? QVariant(caseBarcode(id)) : QVariant();
        if (!goods.add({id, code, name, pieceBarcode(id), bigbar, QStringLiteral("个"),
                        sellsCases ? QStringLiteral("箱") : QStringLiteral("个"), packSize,
                        id % 997 == 0 ? 1 : 0, QStringLiteral("SP")},
                       error)
            || !prices.add({id, kStore, yuan(price), yuan(memberPrice), yuan(specialPrice),
                            yuan(casePrice), yuan(memberPrice * packSize), 0.0,
                            id % 5 == 0 ? 10 : 0, id % 5 == 0 ? yuan(price * 90 / 100) : 0.0,
                            sellsCases ? 5 : 0, sellsCases ? yuan(casePrice * 95 / 100) : 0.0,
                            code, name},
                           error)
            || !stock.add({id, kWarehouse, onHand(random), yuan(price * 70 / 100)}, error))
            return false;
        // Every 997th item is written as stopped but left out of the pools, so scans draw only
        // codes of items that are not stopped.
        if (id % 997 == 0)
            continue;
        store.pieceBarcodes << pieceBarcode(id);
        if (sellsCases)
            store.caseBarcodes << caseBarcode(id);
    }
    return true;
}

// Half the promotions run until the end of the century, half ended long ago; each line puts
// one item of the store on one promotion.
bool fillPromotions(const QSqlDatabase &db, const LargeStoreShape &shape, QString &error)
{
    // Even promotion ids end in 2099 and odd ones in 2020, per the comment above.
    Inserter promotion(db, QStringLiteral("m_cxsetup"), {"id", "cxname", "rq_e", "time_e"});
    Inserter line(db, QStringLiteral("m_xscx"), {"id", "macid", "goods_id", "cxj", "bcxj"});
    for (int id = 1; id <= kPromotions; ++id) {
        const bool running = id % 2 == 0;
        if (!promotion.add({id, QStringLiteral("促销%1").arg(id),
                            running ? "2099-12-31 00:00:00" : "2020-10-07 00:00:00",
                            running ? "23:59" : "22:00"},
                           error))
            return false;
    }
    // Spreads the lines over the items: 100000 / 10000 gives step 10, so goods 1, 11, 21 and so
    // on. The modulo wraps when there are more lines than items, and max(1) guards against zero.
    const int step = std::max(1, shape.items / std::max(1, shape.promotionLines));
    for (int n = 0; n < shape.promotionLines; ++n) {
        const int goodsId = 1 + (n * step) % std::max(1, shape.items);
        // The promotion id cycles from 1 to 100, so running and ended promotions get lines alike.
        // For n 7, cxj is 1.7 and bcxj is 19.
        if (!line.add({1 + n % kPromotions, kStore, goodsId, 1.0 + n % 50 / 10.0,
                       12.0 + n % 50},
                      error))
            return false;
    }
    return true;
}

bool fillMembers(const QSqlDatabase &db, const LargeStoreShape &shape, LargeStore &store,
                 QString &error)
{
    Inserter member(db, QStringLiteral("m_hyda"),
                    {"code", "name", "lxdh", "cardtype", "yxq", "jf", "je", "bz", "passd", "zcrq",
                     "uflag", "utime"});
    for (int n = 1; n <= shape.members; ++n) {
        // "88" followed by six digits, so member 1 is 88000001; it is also the code openShift uses
        // for the card.
        const QString code = QStringLiteral("88%1").arg(n, 6, 10, QLatin1Char('0'));
        if (!member.add({code, QStringLiteral("会员%1").arg(n),
                         QStringLiteral("138%1").arg(n, 8, 10, QLatin1Char('0')),
                         QStringLiteral("金卡"), "2099-12-31 00:00:00", n % 1000, 0.0, 1, "0",
                         "2024-01-01 09:00:00", 0, "2024-01-01 09:00:00"},
                        error))
            return false;
        store.memberCodes << code;
    }
    return true;
}

bool fill(QSqlDatabase &db, const LargeStoreShape &shape, LargeStore &store, QString &error)
{
    // The whole store fits in the page cache while it is written: no page is spilled and read
    // back before the one commit.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA cache_size=-262144"));
    if (!createEmbeddedStore(db, &error))
        return false;
    // Every fill shares this one transaction; any refused row or failed commit rolls all of it
    // back.
    if (!db.transaction()) {
        error = db.lastError().text();
        return false;
    }
    if (fillTerminal(db, error) && fillItems(db, shape, store, error)
        && fillPromotions(db, shape, error) && fillMembers(db, shape, store, error)) {
        if (db.commit())
            return true;
        error = db.lastError().text();
    }
    db.rollback();
    return false;
}

bool writeLinkIni(const QString &programFolder, QString &error)
{
    QFile link(QDir(programFolder).filePath(QStringLiteral("Link.ini")));
    // Link.ini names store.db in the same folder. write() returns -1 on failure, and the file's
    // error text becomes the reason.
    if (!link.open(QIODevice::WriteOnly)
        || link.write("[POS]\r\nEmbeddedStore=store.db\r\nprintid=0\r\n") < 0) {
        error = link.errorString();
        return false;
    }
    return true;
}

}  // namespace

std::optional<LargeStore> buildLargeStore(const QString &programFolder,
                                          const LargeStoreShape &shape, QString *error)
{
    LargeStore store{kStore, kWarehouse, kTerminal, kHardid, {}, {}, {}};
    QString message;
    const QString connection = QStringLiteral("large-store-build");
    bool built = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(programFolder).filePath(QStringLiteral("store.db")));
        if (!db.open())
            message = db.lastError().text();
        else
            built = fill(db, shape, store, message);
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // Link.ini is written only for a store that was fully built; a failure of either step leaves
    // its reason in message.
    if (built && writeLinkIni(programFolder, message))
        return store;
    if (error)
        *error = message;
    return std::nullopt;
}
