/*
 * Gives commit tests an embedded store in a temporary folder, arranged to match commit_scenario.
 * SetUp opens an empty store and runs the arrangement. addLine then adds working lines with stock,
 * and sql, scalar and storeContents read the store back. Every helper goes through dm's
 * UniConnection1, so after reopenStore they all use the fresh connection.
 */
#include "terminal/checkout/tests/commit_fixture.h"

#include "terminal/schema/testing/empty_store.h"
#include "terminal/session/testing/test_application.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlRecord>

namespace {

// The till's own terminal row (shift 12) and a second terminal. Today's day row sits beside a
// completed one from the day before. There are two members, each with a stored-value card: VIP001
// with 100 points and 500, VIP002 with 40 and 60.
const char *const kArrangement[] = {
    "insert into m_poslist (hardid, macid, posid, workid, buyid, state, curdate, userid, currM,"
    " startM, realm, xj, yhk, czk, salenums, backm, backnums, zkje) values ('HD-01', 'M01', 'P01',"
    " '02', 12, '工作中', '2026-03-04 00:00:00', '7', 100, 100, 0, 10, 20, 30, 4, 0, 0, 1)",
    "insert into m_poslist (hardid, macid, posid, workid, buyid, state, currM, xj)"
    " values ('HD-02', 'M01', 'P02', '02', 13, '工作中', 5, 5)",
    "insert into m_mac_daysum_info (macid, posid, workid, hardid, userid, dateno, buyid, state,"
    " start_money, sum_money, diff_money, salexj, saleyhk, saleczk, sales, salenums, zkje, backm,"
    " backnums) values ('M01', 'P01', '02', 'HD-01', '7', '2026-03-04 00:00:00', 12, '上班中',"
    " 100, 50, 0, 10, 20, 30, 50, 4, 1, 0, 0)",
    "insert into m_mac_daysum_info (macid, posid, workid, hardid, userid, dateno, buyid, state,"
    " sum_money, sales) values ('M01', 'P01', '02', 'HD-01', '7', '2026-03-03 00:00:00', 11,"
    " '完成', 80, 80)",
    "insert into m_hyda (id, code, name, jf, uflag, utime) values (5, 'VIP001', '会员甲', 100, 1,"
    " '2026-01-01 08:00:00')",
    "insert into m_hyda (id, code, name, jf) values (6, 'VIP002', '会员乙', 40)",
    "insert into m_czk (cardno, val, uflag, utime) values ('VIP001', 500, 1, '2026-01-01 08:00:00')",
    "insert into m_czk (cardno, val) values ('VIP002', 60)",
};

// Every table a sale writes; storeContents walks them in this order.
const char *const kSaleTables[] = {
    "m_sales_t", "m_sales_d", "m_syfk_m", "m_poslist", "m_mac_daysum_info", "m_hyda",
    "m_hyxf",    "m_czk",     "m_czk_d",  "produits",  "buy_goods",
};

}  // namespace

void CommitTest::SetUp()
{
    ensureTestApplication<QApplication>();
    ASSERT_TRUE(dir.isValid());
    // The store shares the fixture's clock.
    dm = openEmptyStore(dir.path(), clock);
    ASSERT_TRUE(dm->isOpen());
    for (const char *statement : kArrangement)
        sql(QString::fromUtf8(statement));
}

// The item id is id % 1000 (1001 gives 1, 1002 gives 2), the code is "69" followed by the id, and
// the cost is fixed at 1.5. zk is bound to both zk and zkje.
void CommitTest::addLine(const WorkingLine &line, const QString &saleNumber)
{
    QSqlQuery query(dm->UniConnection1());
    query.prepare(QStringLiteral(
        "insert into m_sales_t (id, goodid, spcode, spname, unit, dj, cb, sl, zk, je, zkje, POSID,"
        " macid, opid, sfcx, saleid, sj, trtype, uflag) values (:id, :goodid, :spcode, :spname,"
        " '个', :dj, 1.5, :sl, :zk, :je, :zk2, :posid, 'M01', 7, '否', :saleid,"
        " '2026-03-04 09:00:00', 0, 7)"));
    query.bindValue(QStringLiteral(":id"), line.id);
    query.bindValue(QStringLiteral(":goodid"), int(line.id % 1000));
    query.bindValue(QStringLiteral(":spcode"), QStringLiteral("69%1").arg(line.id));
    query.bindValue(QStringLiteral(":spname"), QStringLiteral("商品%1").arg(line.id % 1000));
    query.bindValue(QStringLiteral(":dj"), line.dj);
    query.bindValue(QStringLiteral(":sl"), line.sl);
    query.bindValue(QStringLiteral(":zk"), line.zk);
    query.bindValue(QStringLiteral(":je"), line.je);
    query.bindValue(QStringLiteral(":zk2"), line.zk);
    query.bindValue(QStringLiteral(":posid"), line.posid);
    // "0000000042" binds as 42, the saleid the commit looks for.
    query.bindValue(QStringLiteral(":saleid"), saleNumber.toLongLong());
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();

    QSqlQuery stock(dm->UniConnection1());
    // Insert or ignore: a second line of the same item keeps the first stock row of 50.
    stock.prepare(QStringLiteral("insert or ignore into produits (goods_id, house_id,"
                                 " produits_number, produits_price) values (:goods, 1, 50, 1.5)"));
    stock.bindValue(QStringLiteral(":goods"), int(line.id % 1000));
    ASSERT_TRUE(stock.exec()) << stock.lastError().text().toStdString();
}

CommitOutcome CommitTest::commit(const Tender &tender)
{
    return CommitSale(*dm, context, sale, tender);
}

void CommitTest::reopenStore()
{
    // The old Tdm is destroyed before the new one opens the same folder.
    dm.reset();
    dm = std::make_unique<Tdm>(dir.path(), clock);
    TerminalContext settings;
    ASSERT_TRUE(dm->OpenDatabase(settings)) << dm->openFailure().toStdString();
}

QSqlQuery CommitTest::sql(const QString &text)
{
    QSqlQuery query(dm->UniConnection1());
    // EXPECT rather than ASSERT so the failing statement is reported and the query is still
    // returned.
    EXPECT_TRUE(query.exec(text)) << text.toStdString() << ": "
                                  << query.lastError().text().toStdString();
    return query;
}

QVariant CommitTest::scalar(const QString &text)
{
    QSqlQuery query = sql(text);
    // A null QVariant when the statement yields no row.
    return query.next() ? query.value(0) : QVariant();
}

QStringList CommitTest::storeContents()
{
    QStringList rows;
    for (const char *table : kSaleTables) {
        // Ordering by rowid makes two snapshots comparable row by row.
        QSqlQuery query = sql(QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(table)));
        while (query.next()) {
            QStringList values{QLatin1String(table)};
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows;
}
