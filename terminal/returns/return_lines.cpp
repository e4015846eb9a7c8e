/*
 * Loads a sold receipt's lines for return and formats them for the return grid. loadReturnedSale
 * checks the number's form before any query, runs kReturnedSaleRows and reads each row by column
 * name into a ReturnLine. returnGridRow turns one line into the grid's ten cell texts, with every
 * amount shown in general number format.
 */
#include "terminal/returns/return_lines.h"

#include "common/money/number_format.h"
#include "terminal/returns/return_statements.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/store_values.h"
#include "terminal/session/tdm.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The store compares the number with a bigint column: anything else is refused there, not found.
bool canBeReceiptNumber(const QString &text)
{
    // The text must be 1 to 18 digits only. "000123" passes; "12a", an empty text or 19 digits do
    // not.
    static const QRegularExpression digits(QStringLiteral(R"(^\d{1,18}$)"));
    return digits.match(text).hasMatch();
}

QString general(Currency value)
{
    return formatGeneral(value.toDouble());
}

}  // namespace

std::vector<ReturnLine> loadReturnedSale(Tdm &dm, const QString &receiptNumber)
{
    std::vector<ReturnLine> lines;
    // A malformed number gives no lines and runs no query, just like a number with no rows.
    if (!canBeReceiptNumber(receiptNumber))
        return lines;
    requireOpen(dm);
    QSqlQuery query(dm.UniConnection1());
    prepareStatement(dm, query, kReturnedSaleRows);
    bindText(query, QStringLiteral(":code"), receiptNumber);
    executeStatement(query);
    const QSqlRecord fields = query.record();
    // The field index is looked up by name; a missing name gives an invalid value.
    const auto at = [&](const char *name) {
        return query.value(fields.indexOf(QLatin1String(name)));
    };
    while (query.next()) {
        ReturnLine line;
        line.id = at("id").toString();
        line.goodid = at("goodid");
        line.spcode = at("spcode").toString();
        line.spname = at("spname").toString();
        line.unit = at("unit").toString();
        line.sl = readMoney(at("sl"));
        line.dj = readMoney(at("dj"));
        line.backnum = readMoney(at("backnum"));
        line.cb = readMoney(at("cb"));
        // The return price starts at the sold unit price; quantity and refund keep their defaults.
        line.price = line.dj;
        lines.push_back(line);
    }
    return lines;
}

QStringList returnGridRow(const ReturnLine &line, int number)
{
    // The row number leads, then the code, name and unit, then sold quantity, sold price, already
    // returned, return quantity, return price and refund.
    return {QString::number(number), line.spcode,          line.spname,
            line.unit,               general(line.sl),     general(line.dj),
            general(line.backnum),   general(line.quantity), general(line.price),
            general(line.refund)};
}
