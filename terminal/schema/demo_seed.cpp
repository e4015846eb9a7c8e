/*
 * Writes a demo shop into an already created store database through positional prepared inserts,
 * one TableWriter per table. seedDemoStore opens a transaction and runs the seeders in the order
 * of its && chain: store profile and terminal, items with prices and stock, promotions, members
 * and cards, partners, then operators. The chain stops at the first failed insert and rolls
 * everything back. Item ids are the 1-based positions in kItems, and itemId recovers them by code
 * so promotion lines and partner prices point at the same rows. Full barcodes are built from each
 * item's 12-digit base with a GS1 check digit.
 */
#include "terminal/schema/demo_seed.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>


using namespace Qt::StringLiterals;

namespace {

// Store code written into every macid column; it is the only store the seeders fill.
const QString kStore = QStringLiteral("001");
// Terminal number given to this machine's m_poslist row.
const QString kTerminal = QStringLiteral("01");
// Warehouse of the store profile (m_mac houseid) and of every stock row, so the two agree.
constexpr int kWarehouse = 1;

// Prices and costs in yuan; the store writes them as REAL like the terminal does.
struct DemoItem {
    const char16_t *code;
    const char16_t *name;
    const char16_t *letter;
    const char16_t *unit1;
    const char16_t *unit2;  // nullptr: sold by the piece only
    int packSize;
    const char16_t *barcodeBase;  // 12 digits; the EAN-13 check digit is added
    // Piece prices: regular, member and lowprice; the tests count a kind as present only when it
    // is above zero.
    double price, memprice, lowprice;
    // The same three kinds for a whole case (unit2); the item without a case carries zeros.
    double bprice, bmemprice, blowprice;
    // groupbuy pairs with groupbuyprice as a volume price for pieces, and bgroupbuy with
    // bgroupbuyprice for cases; the tests require the volume price to lie below the matching
    // regular price.
    int groupbuy;
    double groupbuyprice;
    int bgroupbuy;
    double bgroupbuyprice;
    // Purchase cost, written both as m_goods inprice and as the stock row's produits_price.
    double cost;
    // Opening stock in warehouse kWarehouse; a zero gives the empty-stock case the tests look for.
    int stock;
    // Written as goods_stop 1, which hides the item from every lookup that filters on
    // goods_stop=0.
    bool stopped;
};

// clang-format off
const DemoItem kItems[] = {
    {u"100001", u"可口可乐330ml",        u"KKKL",      u"听", u"箱", 24, u"690197880001",  3.00,  2.80,  0,     66.00,  62.00,  0,     6, 2.70,  5, 60.00,  2.10, 480, false},
    {u"100002", u"雪碧330ml",            u"XB",        u"听", u"箱", 24, u"690197880002",  3.00,  2.80,  0,     66.00,  62.00,  0,     6, 2.70,  0,  0,     2.10, 360, false},
    {u"100003", u"百事可乐2L",           u"BSKL",      u"瓶", u"箱",  6, u"694800010003",  7.50,  7.00,  6.90,  42.00,  40.00,  0,     0, 0,     0,  0,     5.20,  60, false},
    {u"100004", u"农夫山泉550ml",        u"NFSQ",      u"瓶", u"箱", 24, u"692127300004",  2.00,  1.80,  0,     40.00,  38.00,  0,    12, 1.70,  5, 36.00,  1.20, 720, false},
    {u"100005", u"王老吉凉茶310ml",      u"WLJLC",     u"罐", u"箱", 24, u"690259100005",  4.00,  3.80,  0,     88.00,  84.00,  0,     0, 0,     0,  0,     2.80, 240, false},
    {u"100006", u"红牛维生素饮料250ml",  u"HNWSSYL",   u"罐", u"箱", 24, u"692058600006",  6.00,  5.80,  0,    132.00, 128.00,  0,     0, 0,     0,  0,     4.50,   0, false},
    {u"100007", u"娃哈哈AD钙奶220g",     u"WHHADGN",   u"瓶", u"排",  4, u"690202900007",  2.00,  0,     0,      7.50,   0,     0,     0, 0,     0,  0,     1.30, 200, false},
    {u"100008", u"伊利纯牛奶250ml",      u"YLCNN",     u"盒", u"箱", 24, u"690762100008",  3.50,  3.30,  0,     72.00,  69.00,  0,     0, 0,     0,  0,     2.60, 240, false},
    {u"100009", u"蒙牛酸酸乳250ml",      u"MNSSR",     u"盒", u"箱", 24, u"692314300009",  3.00,  2.80,  2.50,  60.00,   0,    58.00,  0, 0,     0,  0,     2.20, 144, false},
    {u"100010", u"康师傅红烧牛肉面",     u"KSFHSNRM",  u"袋", u"箱", 24, u"690201000010",  4.50,  4.20,  0,     98.00,  95.00,  0,     5, 4.00,  0,  0,     3.10, 240, false},
    {u"100011", u"统一老坛酸菜牛肉面",   u"TYLTSCNRM", u"袋", u"箱", 24, u"692512000011",  4.50,  4.20,  0,     98.00,  95.00,  0,     0, 0,     0,  0,     3.00, 192, false},
    {u"100012", u"旺旺雪饼84g",          u"WWXB",      u"包", u"箱", 20, u"690232700012",  5.50,  5.20,  0,    105.00, 100.00,  0,     0, 0,     0,  0,     3.80, 100, false},
    {u"100013", u"奥利奥夹心饼干97g",    u"ALAJXBG",   u"包", u"箱", 24, u"690363000013",  8.90,  8.50,  0,    200.00, 192.00,  0,     0, 0,     0,  0,     6.20,  96, false},
    {u"100014", u"乐事薯片原味70g",      u"LSSPYW",    u"包", u"箱", 22, u"690592400014",  7.50,  7.00,  0,    155.00, 150.00,  0,     0, 0,     0,  0,     5.10,  88, false},
    {u"100015", u"德芙丝滑牛奶巧克力43g", u"DFSHNNQKL", u"块", u"盒", 12, u"690249700015",  9.90,  9.50,  0,    112.00, 108.00,  0,     0, 0,     0,  0,     6.80,   0, false},
    {u"100016", u"绿箭口香糖",           u"LJKXT",     u"条", u"盒", 20, u"690249700016",  2.50,  0,     0,     48.00,   0,     0,     0, 0,     0,  0,     1.60, 200, false},
    {u"100017", u"徐福记酥心糖500g",     u"XFJSXT",    u"袋", u"箱", 20, u"691132300017", 15.80, 15.00,  0,    300.00, 290.00,  0,     0, 0,     0,  0,    11.00,  40, false},
    {u"100018", u"青岛啤酒500ml",        u"QDPJ",      u"听", u"箱", 12, u"690152100018",  6.00,  5.50,  0,     68.00,  64.00,  0,     6, 5.60,  2, 64.00,  4.20, 288, false},
    {u"100019", u"雪花啤酒勇闯天涯500ml", u"XHPJYCTY",  u"听", u"箱", 12, u"693735000019",  5.00,  4.80,  0,     56.00,  54.00,  0,     0, 0,     0,  0,     3.40, 240, false},
    {u"100020", u"金龙鱼调和油5L",       u"JLYTHY",    u"桶", u"箱",  4, u"694840000020", 69.90, 66.00, 65.90, 268.00, 256.00,  0,     0, 0,     0,  0,    55.00,  24, false},
    {u"100021", u"海天金标生抽500ml",    u"HTJBSC",    u"瓶", u"箱", 12, u"690224500021", 12.80, 12.00,  0,    148.00, 140.00,  0,     0, 0,     0,  0,     8.90,  60, false},
    {u"100022", u"老干妈风味豆豉280g",   u"LGMFWDC",   u"瓶", u"箱", 24, u"691097700022", 10.50, 10.00,  0,    240.00, 230.00,  0,     0, 0,     0,  0,     7.60,  72, false},
    {u"100023", u"五常大米5kg",          u"WCDM",      u"袋", u"件",  4, u"693862200023", 49.90, 47.00,  0,    190.00, 180.00,  0,     0, 0,     0,  0,    38.00,  30, false},
    {u"100024", u"中华健齿白牙膏120g",   u"ZHJCBYG",   u"支", u"箱", 48, u"690181000024",  8.50,  8.00,  0,    390.00,   0,     0,     0, 0,     0,  0,     5.90,  96, false},
    {u"100025", u"舒肤佳纯白香皂125g",   u"SFJCBXZ",   u"块", u"箱", 48, u"690303000025",  6.50,  6.00,  0,    300.00,   0,     0,     0, 0,     0,  0,     4.30,  96, false},
    {u"100026", u"清风原木抽纸3层",      u"QFYMCZ",    u"包", u"提",  6, u"692225000026",  4.50,  4.20,  0,     25.80,  24.00,  0,     0, 0,     3, 24.50,  3.00, 180, false},
    {u"100027", u"立白洗衣粉1kg",        u"LBXYF",     u"袋", u"箱", 12, u"693633000027", 15.90, 15.00,  0,    180.00, 170.00,  0,     0, 0,     0,  0,    11.20,  48, false},
    {u"100028", u"蓝月亮深层洁净洗衣液2kg", u"LYLSCJJXYY", u"瓶", u"箱", 6, u"690269900028", 39.90, 37.90, 0, 228.00, 216.00, 0,     0, 0,     0,  0,    28.00,   0, false},
    {u"100029", u"双汇王中王火腿肠",     u"SHWZWHTC",  u"支", u"箱", 50, u"690249900029",  2.00,  1.90,  0,     95.00,  90.00,  0,    10, 1.80,  0,  0,     1.30, 500, false},
    {u"100030", u"南孚碱性电池5号",      u"NFJXDC5H",  u"节", u"盒", 24, u"692033300030",  3.00,  2.80,  0,     68.00,  64.00,  0,     4, 2.50,  0,  0,     1.90, 240, false},
    {u"100031", u"晨光中性笔0.5mm",      u"CGZXB",     u"支", u"盒", 12, u"694804300031",  2.00,  0,     0,     22.00,   0,     0,     0, 0,     0,  0,     1.10, 120, false},
    {u"100032", u"心相印湿巾10片",       u"XXYSJ",     u"包", u"箱", 24, u"692286800032",  5.90,  5.50,  0,    135.00, 128.00,  0,     0, 0,     0,  0,     3.80,  96, false},
    {u"100033", u"炫迈无糖口香糖",       u"XMWTKXT",   u"盒", nullptr, 1, u"690249700033",  9.90,  9.50,  0,      0,      0,     0,     0, 0,     0,  0,     6.50,  60, false},
    {u"100034", u"旺仔牛奶245ml",        u"WZNN",      u"罐", u"箱", 24, u"690232700034",  4.50,  4.30,  0,    100.00,  96.00,  0,     0, 0,     0,  0,     3.20,  30, true},
};
// clang-format on

QString text(const char16_t *value)
{
    // A nullptr, as in unit2 of a piece-only item, gives a null QString rather than empty text.
    return value ? QString::fromUtf16(value) : QString();
}

// GS1 check digit (EAN-13, GTIN-14): weights 3 and 1 alternating from the rightmost digit.
QString withCheckDigit(const QString &digits)
{
    // Worked: the case base 1690197880001 read from the right weighs 1×3, 0×1, 0×3, 0×1, 8×3, 8×1,
    // 7×3, 9×1, 1×3, 0×1, 9×3, 6×1, 1×3, which sum to 104, so the check digit is (10 − 4) % 10 = 6
    // and the code is 16901978800016.
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int digit = digits.at(digits.size() - 1 - i).digitValue();
        sum += digit * (i % 2 == 0 ? 3 : 1);
    }
    // The outer % 10 turns a sum already divisible by 10 into check digit 0 instead of 10.
    return digits + QString::number((10 - sum % 10) % 10);
}

// The 13-digit piece code, written both as goods_bar and as m_goods barcode.
QString unitBarcode(const DemoItem &item)
{
    return withCheckDigit(text(item.barcodeBase));
}

// The case barcode: packaging indicator 1 before the unit's first 12 digits.
QString caseBarcode(const DemoItem &item)
{
    // Items without unit2 get an empty case barcode; with a case, base 690197880001 becomes
    // 16901978800016, 14 digits.
    return item.unit2 ? withCheckDigit(QLatin1Char('1') + text(item.barcodeBase)) : QString();
}

// The operators' passwords are ASCII, whose GBK bytes are the ASCII bytes.
QString passwordDigest(const QString &password)
{
    // Gives 32 uppercase hex characters, the form in which the login table's user_pwd is compared.
    return QString::fromLatin1(
        QCryptographicHash::hash(password.toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
}

// One prepared insert into a table; rows are given in the order of the columns. The first
// row that cannot be written leaves its reason in the shared error text.
class TableWriter {
public:
    // Builds "insert into table (c1,c2,…) values (?,?,…)" with one placeholder per column. A
    // failed prepare is only remembered here and surfaces on the first add, carrying the prepare
    // error text.
    TableWriter(QSqlDatabase &db, const QString &table, const QStringList &columns,
                QString &error)
        : query_(db), table_(table), error_(error)
    {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        prepared_ = query_.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                                       .arg(table, columns.join(u','), marks.join(u',')));
    }

    // Values are bound by position, so their order must match the constructor's column list.
    // Binding is redone on each call, so one writer serves many rows. On failure error_ becomes
    // "table: driver message" and false is returned; callers chain adds with && so the first
    // failure stops the rest.
    bool add(const QVariantList &values)
    {
        if (prepared_) {
            for (qsizetype i = 0; i < values.size(); ++i)
                query_.bindValue(int(i), values.at(i));
            if (query_.exec())
                return true;
        }
        // Prefixing the table name tells which insert failed, e.g. "m_mac: …" when the schema has
        // no tables.
        error_ = QStringLiteral("%1: %2").arg(table_, query_.lastError().text());
        return false;
    }

private:
    QSqlQuery query_;
    QString table_;
    // Refers to the caller's message string, so that string must outlive the writer.
    QString &error_;
    // Stays false when prepare failed, which makes every add fail.
    bool prepared_ = false;
};

// Writes one m_mac profile row for kStore, three m_workid shifts, one T_bianhao numbering row with
// prefix XS, and the m_poslist row that ties terminalId to store kStore and terminal kTerminal.
// The first failed insert ends the chain and leaves its reason in error.
bool seedStore(QSqlDatabase &db, const QString &hardid, QString &error)
{
    // An unreadable disk serial is empty text, never NULL: the terminal looks it up as text.
    const QString terminalId = hardid.isNull() ? u""_s : hardid;
    // houseid is kWarehouse as text, matching the stock rows that seedItems writes.
    TableWriter mac(db, QStringLiteral("m_mac"),
                    {"macid", "bankid", "bankname", "macaddr", "mactel", "houseid", "housename",
                     "prend0", "prend1", "bankrate", "mactips"},
                    error);
    // Shifts 01, 02 and 03 share their boundaries: at 08:00 both 01 and 02 qualify, and the tests'
    // shift query picks the earlier start, 01.
    TableWriter plan(db, QStringLiteral("m_workid"), {"macid", "workid", "start", "ends"}, error);
    // isok 1 marks the numbering row usable; the tests find its prefix by bianhao_type together
    // with isok=1.
    TableWriter numbering(db, QStringLiteral("T_bianhao"),
                          {"bianhao", "fix", "bianhao_type", "isok"}, error);
    // workid and userid start empty, and state holds the not-started text the registration test
    // expects.
    TableWriter terminal(db, QStringLiteral("m_poslist"),
                         {"hardid", "macid", "posid", "workid", "state", "curdate", "userid"},
                         error);
    // The plan reaches the last minute of the day: a shift is found at any minute.
    return mac.add({kStore, "1", u"中国工商银行"_s, u"杭州市西湖区文三路188号"_s,
                    "0571-88886666", QString::number(kWarehouse), u"文三路店仓库"_s,
                    u"谢谢惠顾，欢迎再次光临！"_s, u"商品如有质量问题，请凭小票七日内退换"_s,
                    0.006, u"会员购物可积分，积分可兑换礼品"_s})
        && plan.add({kStore, "01", "00:00", "08:00"})
        && plan.add({kStore, "02", "08:00", "16:00"})
        && plan.add({kStore, "03", "16:00", "23:59"})
        && numbering.add({0, "XS", u"店销"_s, 1})
        // A business date long past: the first login opens a shift of the server's today.
        && terminal.add({terminalId, kStore, kTerminal, "", u"未开始"_s, "2000-01-01 00:00:00", ""});
}

// Writes three rows per item: goods (codes, barcodes, units, stop flag), m_goods (every price kind
// for kStore plus copies of code, name, unit and barcode) and produits (stock and cost in
// kWarehouse). It returns false at the first failed insert and leaves earlier rows for the
// caller's rollback.
bool seedItems(QSqlDatabase &db, QString &error)
{
    TableWriter goods(db, QStringLiteral("goods"),
                      {"id", "goods_code", "goods_name", "goods_bar", "goods_bigbar",
                       "goods_unit1", "goods_unit2", "goods_num", "goods_stop", "goods_letter"},
                      error);
    TableWriter prices(db, QStringLiteral("m_goods"),
                       {"goods_id", "macid", "price", "memprice", "lowprice", "bprice",
                        "bmemprice", "blowprice", "groupbuy", "groupbuyprice", "bgroupbuy",
                        "bgroupbuyprice", "code", "name", "jldw", "barcode", "inprice", "unit1",
                        "unit2", "num"},
                       error);
    TableWriter stock(db, QStringLiteral("produits"),
                      {"goods_id", "house_id", "produits_number", "produits_price"}, error);
    // Ids count from 1 in kItems order, and itemId must number the items the same way.
    int id = 0;
    for (const DemoItem &item : kItems) {
        ++id;
        // Without a case unit, goods_unit2 repeats unit1; the piece-only item thus gets unit2
        // equal to unit1, pack size 1 and no case barcode.
        const QString unit2 = item.unit2 ? text(item.unit2) : text(item.unit1);
        if (!goods.add({id, text(item.code), text(item.name), unitBarcode(item),
                        caseBarcode(item), text(item.unit1), unit2, item.packSize,
                        item.stopped ? 1 : 0, text(item.letter)})
            || !prices.add({id, kStore, item.price, item.memprice, item.lowprice, item.bprice,
                            item.bmemprice, item.blowprice, item.groupbuy, item.groupbuyprice,
                            item.bgroupbuy, item.bgroupbuyprice, text(item.code),
                            text(item.name), text(item.unit1), unitBarcode(item), item.cost,
                            text(item.unit1), unit2, item.packSize})
            || !stock.add({id, kWarehouse, item.stock, item.cost}))
            return false;
    }
    return true;
}

// Linear search that gives the 1-based position of code in kItems, the same id seedItems assigned.
// An unknown code gives 0, which no item has.
int itemId(const char16_t *code)
{
    int id = 0;
    for (const DemoItem &item : kItems) {
        ++id;
        if (text(item.code) == text(code))
            return id;
    }
    return 0;
}

// Promotion 1 ends far in the future and promotion 2 ended long ago, so one runs and one has
// ended. Each m_xscx line ties one item under a promotion id to two prices, cxj and bcxj.
bool seedPromotions(QSqlDatabase &db, QString &error)
{
    TableWriter promotion(db, QStringLiteral("m_cxsetup"), {"id", "cxname", "rq_e", "time_e"},
                          error);
    TableWriter line(db, QStringLiteral("m_xscx"), {"id", "macid", "goods_id", "cxj", "bcxj"},
                     error);
    // 旺旺雪饼's promotion price lies above its price: the line is marked but keeps its price.
    return promotion.add({1, u"店庆特惠"_s, "2099-12-31 00:00:00", "23:59"})
        && promotion.add({2, u"国庆促销"_s, "2020-10-07 00:00:00", "22:00"})
        && line.add({1, kStore, itemId(u"100001"), 2.50, 58.00})
        && line.add({1, kStore, itemId(u"100014"), 6.50, 140.00})
        && line.add({1, kStore, itemId(u"100012"), 5.80, 110.00})
        && line.add({2, kStore, itemId(u"100013"), 6.90, 160.00})
        && line.add({2, kStore, itemId(u"100004"), 1.50, 30.00});
}

// Writes four members keyed by code, each with an expiry in yxq, and three stored-value cards in
// m_czk whose card numbers equal member codes. One of the cards belongs to the lapsed member, and
// one member has no card.
bool seedMembers(QSqlDatabase &db, QString &error)
{
    TableWriter member(db, QStringLiteral("m_hyda"),
                       {"code", "name", "lxdh", "cardtype", "yxq", "jf", "je", "bz", "passd",
                        "zcrq", "uflag", "utime"},
                       error);
    TableWriter card(db, QStringLiteral("m_czk"), {"cardno", "val", "uflag", "utime"}, error);
    return member.add({"88000001", u"张伟"_s, "13800138001", u"金卡"_s, "2030-12-31 00:00:00",
                       1280, 3560.00, 1, "0", "2023-03-15 10:20:00", 0, "2023-03-15 10:20:00"})
        && member.add({"88000002", u"李娜"_s, "13900139002", u"银卡"_s, "2029-06-30 00:00:00",
                       560, 1200.00, 1, "0", "2023-08-02 16:45:00", 0, "2023-08-02 16:45:00"})
        && member.add({"88000003", u"王磊"_s, "13700137003", u"普通会员"_s,
                       "2031-01-01 00:00:00", 80, 150.00, 1, "0", "2024-01-20 09:05:00", 0,
                       "2024-01-20 09:05:00"})
        // Lapsed at the end of 2022: identifying this member is refused.
        && member.add({"88000004", u"刘洋"_s, "13600136004", u"金卡"_s, "2022-12-31 00:00:00",
                       900, 2100.00, 1, "0", "2020-05-11 11:30:00", 0, "2022-12-31 18:00:00"})
        && card.add({"88000001", 500.00, 0, "2023-03-15 10:20:00"})
        && card.add({"88000002", 200.00, 0, "2023-08-02 16:45:00"})
        && card.add({"88000004", 300.00, 0, "2022-12-31 18:00:00"});
}

// Three partners with ids 1 to 3, plus per-partner prices in conacts_goods: price for the piece
// and bigprice for the case, which the case-barcode lookup in the tests reads. The item ids come
// from itemId.
bool seedPartners(QSqlDatabase &db, QString &error)
{
    TableWriter partner(db, QStringLiteral("contacts"),
                        {"id", "contacts_code", "contacts_name", "contacts_letter",
                         "contacts_tel", "contacts_shouji"},
                        error);
    TableWriter price(db, QStringLiteral("conacts_goods"),
                      {"con_id", "goods_id", "price", "bigprice"}, error);
    return partner.add({1, "K001", u"杭州鑫源商贸有限公司"_s, "HZXYSMYXGS", "0571-86001234",
                        "13905710001"})
        && partner.add({2, "K002", u"龙井路便利店"_s, "LJLBLD", "0571-87005678", "13605710002"})
        && partner.add({3, "K003", u"滨江幼儿园食堂"_s, "BJYEYST", "0571-86668888",
                        "13805710003"})
        && price.add({1, itemId(u"100001"), 2.60, 60.00})
        && price.add({1, itemId(u"100004"), 1.60, 36.00})
        && price.add({1, itemId(u"100010"), 4.00, 92.00})
        && price.add({1, itemId(u"100018"), 5.20, 60.00})
        && price.add({1, itemId(u"100020"), 62.00, 240.00})
        && price.add({2, itemId(u"100001"), 2.70, 62.00})
        && price.add({2, itemId(u"100029"), 1.70, 82.00})
        && price.add({3, itemId(u"100008"), 3.10, 68.00})
        && price.add({3, itemId(u"100023"), 45.00, 172.00});
}

// quanxian6: position 1 "0" bars the terminal, position 9 "1" grants returns.
bool seedOperators(QSqlDatabase &db, QString &error)
{
    // Worked: 1001's rights 100000001000 have '1' at position 1 and '1' at position 9, so that
    // operator reaches the terminal and may take returns. 1003 has ispos 0, which the login query
    // in the tests excludes, and 1004 has '0' at position 1. Each password is the MD5 digest of
    // the operator's own code.
    TableWriter login(db, QStringLiteral("login"),
                      {"id", "user_code", "user_name", "user_pwd", "quanxian6", "ispos"}, error);
    return login.add({1, "admin", u"系统管理员"_s, passwordDigest("admin"), "111111111111", 1})
        && login.add({2, "1001", u"王芳"_s, passwordDigest("1001"), "100000001000", 1})
        && login.add({3, "1002", u"李强"_s, passwordDigest("1002"), "100000000000", 1})
        && login.add({4, "1003", u"赵敏"_s, passwordDigest("1003"), "111111111000", 0})
        && login.add({5, "1004", u"陈静"_s, passwordDigest("1004"), "000000001000", 1});
}

}  // namespace

// message keeps the first failure: a closed database, a failed begin, the failing table's insert
// error, or a failed commit. error is written only on failure and only when it is non-null; on
// success it is left as it was.
bool seedDemoStore(QSqlDatabase &db, const QString &hardid, QString *error)
{
    QString message;
    if (!db.isOpen())
        message = QStringLiteral("The store database is not open.");
    else if (!db.transaction())
        message = QStringLiteral("Cannot start a transaction: %1").arg(db.lastError().text());
    else if (seedStore(db, hardid, message) && seedItems(db, message)
             && seedPromotions(db, message) && seedMembers(db, message)
             && seedPartners(db, message) && seedOperators(db, message)) {
        if (db.commit())
            return true;
        message = QStringLiteral("Cannot commit the demo shop: %1").arg(db.lastError().text());
        // Rolls back after a failed commit so the connection is not left inside the open
        // transaction.
        db.rollback();
    } else {
        // Undoes every row written before the failing insert; a second seed into a filled store
        // thus leaves the first seed unchanged.
        db.rollback();
    }
    if (error)
        *error = message;
    return false;
}
