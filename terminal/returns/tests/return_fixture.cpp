/*
 * Builds, for each test, an embedded store in a temporary directory and the terminal context of
 * its till. The store is seeded with one till's shift, a committed sale and an earlier return. The
 * query helpers all go through sql, which runs on the store's connection and reports a failed
 * statement without stopping the test. storeContents dumps the tables a return writes, so tests
 * can compare them before and after. pendingReturn loads the receipt, writes typed quantities and
 * prices line by line through the return rules, then totals them.
 */
#include "terminal/returns/tests/return_fixture.h"

#include "terminal/schema/testing/empty_store.h"
#include "terminal/session/testing/test_application.h"

#include <QApplication>
#include <QSqlError>
#include <QSqlRecord>

namespace {

// Run in order by SetUp. Sale 42's rows have backnum equal to sl, so each is wholly returnable.
// Row 1004 of sale 41 has backnum 0, and row 1005 of return 50 has NULL backnum and trtype. Till
// HD-02 and the previous day's finished row are rows a commit on HD-01 must leave alone.
const char *const kArrangement[] = {
    "insert into m_poslist (hardid, macid, posid, workid, buyid, state, currM, startM, xj,"
    " backm, backnums) values ('HD-01', 'M01', 'P01', '02', 12, '工作中', 100, 100, 0, 0, 0)",
    "insert into m_poslist (hardid, macid, posid, workid, buyid, state, currM, backm, backnums)"
    " values ('HD-02', 'M01', 'P02', '02', 13, '工作中', 5, 0, 0)",
    "insert into m_mac_daysum_info (macid, posid, workid, hardid, userid, dateno, buyid, state,"
    " sales, backm, backnums) values ('M01', 'P01', '02', 'HD-01', '7', '2026-03-04 00:00:00',"
    " 12, '上班中', 50, 0, 0)",
    "insert into m_mac_daysum_info (macid, posid, workid, hardid, userid, dateno, buyid, state,"
    " sales, backm, backnums) values ('M01', 'P01', '02', 'HD-01', '7', '2026-03-03 00:00:00',"
    " 11, '完成', 80, 0, 0)",
    "insert into m_sales_d (id, saleid, spcode, spname, unit, dj, sl, zk, je, zkje, sfcx, sj,"
    " macid, cb, posid, workid, goodid, backnum, trtype) values"
    " (1001, 42, '6901001', '矿泉水', '瓶', 2.5, 3, 0, 7.5, 0, '否', '2026-03-04 09:00:00',"
    " 'M01', 1.2, 'P01', '02', 1, 3, 0),"
    " (1002, 42, '6901002', '全麦面包', '袋', 12.5, 2, 0, 25, 0, '否', '2026-03-04 09:00:00',"
    " 'M01', 8, 'P01', '02', 2, 2, 0),"
    " (1003, 42, '6901003', '苹果', '斤', 4.6, 1.5, 0, 6.9, 0, '否', '2026-03-04 09:00:00',"
    " 'M01', 3, 'P01', '02', 3, 1.5, 0),"
    " (1004, 41, '6901001', '矿泉水', '瓶', 2.5, 1, 0, 2.5, 0, '否', '2026-03-04 08:00:00',"
    " 'M01', 1.2, 'P01', '02', 1, 0, 0),"
    " (1005, 50, '6901001', '矿泉水', '瓶', 2.5, 1, 0, 2.5, 0, '退货', '2026-03-04 08:30:00',"
    " 'M01', 1.2, 'P01', '02', 1, NULL, NULL)",
    "insert into produits (goods_id, house_id, produits_number) values (1, 1, 50), (2, 1, 20),"
    " (3, 1, 10)",
    "insert into login (id, user_code, user_name, quanxian6, ispos) values"
    " (1, 'admin', '系统管理员', '1', 1), (7, '1007', '王芳', '111111111', 1),"
    " (8, '1008', '李强', '111111110', 1), (9, '1009', '赵敏', '1111', 1)",
};

// The tables storeContents dumps, in this order.
const char *const kReturnTables[] = {"m_sales_d", "m_syfk_m",  "m_poslist",
                                     "m_mac_daysum_info", "produits", "buy_goods2"};

}  // namespace

void ReturnStoreTest::SetUp()
{
    // The application comes first because the window tests need one; a fatal assertion in SetUp
    // makes gtest skip the test body.
    ensureTestApplication<QApplication>();
    ASSERT_TRUE(dir.isValid());
    // The extra text puts printid=99 in Link.ini, so the next return takes number 100.
    dm = openEmptyStore(dir.path(), serverClock, "printid=99\r\n");
    ASSERT_TRUE(dm->isOpen());
    for (const char *statement : kArrangement)
        sql(QString::fromUtf8(statement));

    // Till HD-01 on shift 02, document 12, matching the m_poslist and m_mac_daysum_info rows
    // above; operator 7 is one of the login rows.
    context.operatorId = QStringLiteral("7");
    context.operatorCode = QStringLiteral("1007");
    context.hardid = QStringLiteral("HD-01");
    context.macid = QStringLiteral("M01");
    context.posid = QStringLiteral("P01");
    context.workid = QStringLiteral("02");
    context.buyid = QStringLiteral("12");
    context.dateno = QStringLiteral("2026-03-04");
    context.bankid = QStringLiteral("7");
    context.houseid = QStringLiteral("1");
    context.bankrate = money(u"0.006");
    context.Printport = QStringLiteral("LPT1");
    context.isusb = QStringLiteral("0");
}

QSqlQuery ReturnStoreTest::sql(const QString &text)
{
    // EXPECT rather than ASSERT, so a failed statement is reported with its text and error while
    // the test goes on; the query comes back before its first row.
    QSqlQuery query(dm->UniConnection1());
    EXPECT_TRUE(query.exec(text)) << text.toStdString() << ": "
                                  << query.lastError().text().toStdString();
    return query;
}

QVariant ReturnStoreTest::scalar(const QString &text)
{
    QSqlQuery query = sql(text);
    // An invalid QVariant when the query gives no row.
    return query.next() ? query.value(0) : QVariant();
}

QStringList ReturnStoreTest::storeContents()
{
    QStringList rows;
    for (const char *table : kReturnTables) {
        // Ordered by rowid, so two dumps of unchanged tables match line for line.
        QSqlQuery query =
            sql(QStringLiteral("select * from %1 order by rowid").arg(QLatin1String(table)));
        while (query.next()) {
            // Each row becomes the table name and all its columns joined by |, with NULL spelled
            // out.
            QStringList values{QLatin1String(table)};
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.isNull(i) ? QStringLiteral("NULL") : query.value(i).toString());
            rows << values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

PendingReturn ReturnStoreTest::pendingReturn(
    const std::vector<std::pair<const char16_t *, const char16_t *>> &rows)
{
    // Starts from the receipt's loaded lines with nothing returned, and fills the totals at the
    // end.
    PendingReturn pending{kReceipt, loadReturnedSale(*dm, kReceipt), {}};
    for (std::size_t row = 0; row < rows.size(); ++row) {
        // at() throws std::out_of_range if more rows are given than the receipt has; lines not
        // given keep what loadReturnedSale set.
        const auto error = writeReturnLine(pending.lines.at(row), QString::fromUtf16(rows[row].first),
                                           QString::fromUtf16(rows[row].second));
        // A refused line is reported with its index but does not stop building the return.
        EXPECT_EQ(error, std::nullopt) << row;
    }
    pending.totals = returnTotals(pending.lines);
    return pending;
}
