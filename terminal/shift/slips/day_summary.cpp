#include "terminal/shift/slips/day_summary.h"

#include "terminal/session/regional_formats.h"
#include "terminal/shift/slips/shift_slips_statements.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// A date column: a date-time at midnight for SQL Server, its stored text on the embedded store.
QVariant businessDateParameter(Dialect dialect, QDate date)
{
    const QDateTime midnight(date, QTime(0, 0));
    if (dialect == Dialect::Sqlite)
        return midnight.toString(kDateTimeFormat);
    return midnight;
}

// Amount columns hold four decimals; a driver may hand them over as text or as a double.
Currency amountOf(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QString)
        return Currency::parse(value.toString()).value_or(Currency{});
    return Currency::fromDouble(value.toDouble());
}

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
    q.bindValue(QStringLiteral(":d"), businessDateParameter(dm.dialect(), key.businessDate));
    q.bindValue(QStringLiteral(":e"), key.hardid);
    if (!q.exec())
        return {std::nullopt, databaseError(q)};

    DaySummaryLookup lookup;
    if (q.next()) {
        lookup.row = DaySummaryAmounts{
            amountOf(q.value(QStringLiteral("start_money"))),
            amountOf(q.value(QStringLiteral("salexj"))),
            amountOf(q.value(QStringLiteral("saleyhk"))),
            amountOf(q.value(QStringLiteral("saleczk"))),
            amountOf(q.value(QStringLiteral("backm"))),
            amountOf(q.value(QStringLiteral("diff_money"))),
        };
    }
    q.finish();
    return lookup;
}
