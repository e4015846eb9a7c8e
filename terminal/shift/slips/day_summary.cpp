/*
 * Reads one day-summary row for the slips. It binds store, terminal, shift, business date and
 * machine id, then copies six money columns from the first row. A failed prepare or exec comes
 * back as an error text with no row, never as a thrown error.
 */
#include "terminal/shift/slips/day_summary.h"

#include "terminal/session/store_values.h"
#include "terminal/shift/slips/shift_slips_statements.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString databaseError(const QSqlQuery &query)
{
    return QStringLiteral("读取班次汇总失败（%1）").arg(query.lastError().text());
}

}  // namespace

DaySummaryLookup LookUpDaySummary(Tdm &dm, const DaySummaryKey &key)
{
    QSqlQuery &q = dm.q1();
    if (!dm.prepare(q, kSlipDaySummary))
        return {std::nullopt, databaseError(q)};
    q.bindValue(QStringLiteral(":a"), key.macid);
    q.bindValue(QStringLiteral(":b"), key.posid);
    q.bindValue(QStringLiteral(":c"), key.workid);
    // The date goes through dateParameter with the connection's dialect, so it matches the form in
    // which dateno is stored.
    q.bindValue(QStringLiteral(":d"), dateParameter(dm.dialect(), key.businessDate));
    q.bindValue(QStringLiteral(":e"), key.hardid);
    if (!q.exec())
        return {std::nullopt, databaseError(q)};

    // Without a row, row stays empty and error stays empty; callers take that as nothing to print,
    // not as a failure.
    DaySummaryLookup lookup;
    if (q.next()) {
        lookup.row = DaySummaryAmounts{
            readMoney(q.value(QStringLiteral("start_money"))),
            readMoney(q.value(QStringLiteral("salexj"))),
            readMoney(q.value(QStringLiteral("saleyhk"))),
            readMoney(q.value(QStringLiteral("saleczk"))),
            readMoney(q.value(QStringLiteral("backm"))),
            readMoney(q.value(QStringLiteral("diff_money"))),
        };
    }
    // Closes q1 on every successful path so the shared query is free for its next user.
    q.finish();
    return lookup;
}
