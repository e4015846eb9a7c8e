/*
 * Builds the shared report fixture: a Qt application, an empty embedded store in a temporary
 * directory opened on the fixture's clock, and the rows the sales windows read. The rows are tied
 * together by keys. Day records map terminal, shift and day to a buyid, and item totals hang off
 * that buyid. Sale lines join their payment rows on saleid and reach the login through operid.
 * sql() runs each statement, and services() hands the windows the store, context, prompter, clock
 * and save dialog together.
 */
#include "terminal/reports/tests/report_fixture.h"

#include "terminal/schema/testing/empty_store.h"
#include "terminal/session/store_values.h"
#include "terminal/session/testing/test_application.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QSqlError>
#include <QSqlQuery>

void ReportTest::SetUp()
{
    ensureTestApplication<QApplication>();
    ASSERT_TRUE(dir.isValid());
    dm = openEmptyStore(dir.path(), clock);
    context.macid = QStringLiteral("M01");
    context.posid = QStringLiteral("01");

    const struct {
        const char *macid, *workid;
    } plan[] = {{"M01", "01"}, {"M01", "02"}, {"M02", "09"}};
    for (const auto &p : plan)
        sql("insert into m_workid (macid, workid, start, ends) values (?, ?, '08:00', '20:00')",
            {p.macid, p.workid});

    // The day records as the shift start writes them.
    const struct {
        const char *posid, *hardid;
        QDate day;
        int buyid;
    } days[] = {{"01", "HD-1", kYesterday, 7}, {"01", "HD-1", kToday, 8}, {"02", "HD-2", kYesterday, 9}};
    for (const auto &d : days)
        sql("insert into m_mac_daysum_info (macid, posid, workid, hardid, dateno, buyid) "
            "values ('M01', ?, '01', ?, ?, ?)",
            {d.posid, d.hardid, dateParameter(Dialect::Sqlite, d.day), d.buyid});

    const struct {
        const char *table;
        int buyid;
        const char *code, *name, *unit;
        double number, price, money;
    } items[] = {
        {"buy_goods", 7, "B02", "赠品", "个", 90, 0, 0},
        {"buy_goods", 7, "A01", "可乐", "听", 10, 1.25, 12.5},
        {"buy_goods2", 7, "A01", "可乐", "听", 2, 1.25, 2.5},
        {"buy_goods", 8, "C03", "面包", "个", 1, 3, 3},
        {"buy_goods", 9, "Z99", "别的终端", "个", 5, 1, 5},
    };
    // Rows of buy_goods and buy_goods2 are keyed by buyid alone: document 7 has 10 of A01 at 1.25
    // plus 90 of B02 at zero in the first table and 2 of A01 in the second.
    for (const auto &i : items)
        sql(QStringLiteral("insert into %1 (buy_id, goods_code, goods_name, goods_unit1, "
                           "goods_number, goods_price, goods_money) values (?, ?, ?, ?, ?, ?, ?)")
                .arg(QLatin1String(i.table)),
            {i.buyid, i.code, i.name, i.unit, i.number, i.price, i.money});

    // Login id 5 is the operator that every payment row names through operid '5'.
    sql("insert into login (id, user_code, user_name) values (5, '1001', '王芳')");
    const struct {
        int id;
        qint64 saleid;
        const char *posid, *time, *name, *unit;
        double price, quantity, amount;
        const char *kind;
    } lines[] = {
        {1, 42, "01", "2026-03-03 10:15:30", "可乐", "听", 1.25, 10, 12.5, "否"},
        {2, 43, "01", "2026-03-03 11:00:00", "可乐", "听", 1.25, 2, 2.5, "退货"},
        {3, 44, "01", "2026-03-04 09:00:00", "面包", "个", 3, 1, 3, "否"},
        {4, 45, "02", "2026-03-03 10:00:00", "别的终端", "个", 1, 5, 5, "否"},
    };
    // Each line gets a payment row with the same saleid; inorout is 2 for a line of kind 退货 and 1
    // otherwise.
    for (const auto &l : lines) {
        sql("insert into m_sales_d (id, saleid, macid, posid, workid, sj, spname, unit, dj, sl, "
            "je, zkje, sfcx) values (?, ?, 'M01', ?, '01', ?, ?, ?, ?, ?, ?, 0, ?)",
            {l.id, l.saleid, l.posid, l.time, l.name, l.unit, l.price, l.quantity, l.amount,
             l.kind});
        sql("insert into m_syfk_m (macid, posid, saleid, operid, inorout) values ('M01', ?, ?, "
            "'5', ?)",
            {l.posid, l.saleid, QString::fromUtf8(l.kind) == "退货" ? 2 : 1});
    }
}

void ReportTest::TearDown()
{
    // The store closes last; subclasses destroy their windows before calling this.
    dm.reset();
}

QSqlQuery ReportTest::sql(const QString &text, const QVariantList &values)
{
    QSqlQuery query(dm->UniConnection1());
    // EXPECT rather than ASSERT: a failing statement is reported with its error text and the query
    // is still returned, so setup goes on.
    EXPECT_TRUE(query.prepare(text)) << query.lastError().text().toStdString();
    for (const QVariant &value : values)
        query.addBindValue(value);
    EXPECT_TRUE(query.exec()) << text.toStdString() << ": " << query.lastError().text().toStdString();
    return query;
}

ReportServices ReportTest::services()
{
    // Each window a test constructs receives these members of the fixture.
    return ReportServices{*dm, context, prompter, clock, saveDialog};
}

QStringList ReportTest::shownRows(const QAbstractItemModel &grid)
{
    QStringList rows;
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < grid.columnCount(); ++column)
            cells << grid.index(row, column).data().toString();
        rows << cells.join(u'|');
    }
    return rows;
}
