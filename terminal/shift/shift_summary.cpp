/*
 * Builds and shows the running summary of one shift. ShowShiftSummary runs the summary statement
 * on the data module's shared q1, bound to context.buyid. It turns the first row into seven lines
 * joined by CR LF and hands the text to the prompter. Numbers are shown in shortest general form
 * and padded on the left by padSummaryValue, which measures width in GBK bytes so that Chinese
 * labels and digits line up. A failing exec is reported through reportDatabaseError and nothing
 * else is shown.
 */
#include "terminal/shift/shift_summary.h"

#include "common/money/number_format.h"
#include "common/text/gbk.h"
#include "terminal/session/regional_formats.h"
#include "terminal/session/database_error.h"
#include "terminal/shift/shift_statements.h"
#include "terminal/shift/shift_values.h"

#include <QSqlQuery>
#include <QStringList>

namespace {

// Field width in GBK bytes; a shorter value gets two blanks for each missing byte.
constexpr int kValueWidth = 8;

// A number as the data access writes it: shortest form, nothing for NULL.
QString numberText(const QVariant &value)
{
    return value.isNull() ? QString() : formatGeneral(value.toDouble());
}

// A date without its time of day when that is midnight.
QString dateText(const QVariant &value)
{
    const QDateTime at = readDateTime(value);
    if (!at.isValid())
        return value.toString();
    // A midnight time means only a date was stored, so the time part is dropped; any other time
    // keeps both parts.
    if (at.time() == QTime(0, 0))
        return at.toString(kShortDateFormat);
    return at.toString(kShortDateFormat + QLatin1Char(' ') + kLongTimeFormat);
}

QString summaryText(const QSqlQuery &q)
{
    const auto text = [&q](const char *column) { return q.value(QLatin1String(column)).toString(); };
    const auto number = [&q](const char *column) {
        return padSummaryValue(numberText(q.value(QLatin1String(column))));
    };
    // sales is read as money and formatted by amountText, unlike the other number columns, which
    // go through numberText.
    const QString sales = padSummaryValue(amountText(readMoney(q.value(QStringLiteral("sales")))));
    return QStringList{
        QStringLiteral("日期: ") + dateText(q.value(QStringLiteral("dateno")))
            + QStringLiteral("   当前门店:") + text("macid") + QStringLiteral(" POS号:")
            + text("posid") + QStringLiteral(" 班次： ") + text("workid"),
        QStringLiteral("本班当前金额:") + sales + QStringLiteral(" 班零用金:") + number("start_money"),
        QStringLiteral("其中销售金额:") + number("sum_money") + QStringLiteral(" 销售数量:")
            + number("salenums") + QStringLiteral(" 现金：") + number("salexj")
            + QStringLiteral(" 储  值  卡:") + number("saleczk") + QStringLiteral(" 银行卡:")
            + number("saleyhk"),
        QStringLiteral("其中优惠金额:") + number("zkje"),
        QStringLiteral("其中退货金额:") + number("backm") + QStringLiteral(" 退货数量:")
            + number("backnums"),
        QString(64, QLatin1Char('-')),
        QStringLiteral("状态 :") + text("state"),
    }.join(QStringLiteral("\r\n"));
}

}  // namespace

QString padSummaryValue(const QString &value)
{
    // Width counts GBK bytes, so each Chinese character counts two. For example, "12.5" is 4 bytes
    // and gets 2 * (8 - 4) = 8 blanks; a value of 8 bytes or more comes back unchanged.
    const qsizetype bytes = gbk::encode(value).size();
    if (bytes >= kValueWidth)
        return value;
    return QString(2 * (kValueWidth - bytes), QLatin1Char(' ')) + value;
}

void ShowShiftSummary(Tdm &dm, const TerminalContext &context, Prompter &prompter)
{
    QSqlQuery &q = dm.q1();
    dm.prepare(q, kReadShiftSummary);
    q.bindValue(QStringLiteral(":a"), context.buyid);
    if (!q.exec()) {
        reportDatabaseError(prompter, q);
        return;
    }
    // Only the first row is used; with no row the prompter gets an empty text rather than an
    // error.
    const QString text = q.next() ? summaryText(q) : QString();
    // Releases q1's result before the prompter runs, since q1 is shared through the data module.
    q.finish();
    prompter.show(text);
}
