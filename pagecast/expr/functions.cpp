/*
 * Implements the built-in non-aggregate functions as a table of lambdas keyed by lowercase name,
 * each with an allowed argument count. callFunction lowercases the name, so lookup is
 * case-insensitive. It rejects a count outside the allowed range with EParserError before running,
 * and checks the length of any text result. Each lambda converts its arguments with toText,
 * toNumber, toInteger or toDateTime, and Date, Time and Now read the clock value passed in.
 */
#include "pagecast/expr/evaluator.h"

#include "pagecast/expr/chinese_amount.h"
#include "pagecast/expr/layout_formats.h"
#include "pagecast/expr/report_error.h"
#include "pagecast/expr/text_limit.h"

#include <QHash>

#include <cmath>
#include <functional>
#include <limits>

namespace pagecast {

namespace {

using Arguments = std::vector<Value>;

// run receives the evaluated arguments and the context's current time; minArguments and
// maxArguments are inclusive.
struct Function {
    std::size_t minArguments;
    std::size_t maxArguments;
    std::function<Value(const Arguments &, const QDateTime &)> run;
};

// Both helpers index without a bounds check, relying on the count check in callFunction.
QString text(const Arguments &a, std::size_t i) { return toText(a[i]); }
double number(const Arguments &a, std::size_t i) { return toNumber(a[i]); }

Value roundHalfEven(double value)
{
    // The layouts' Round rounds halves to the even neighbour.
    return wholeNumber(std::nearbyint(value));
}

const QHash<QString, Function> &functions()
{
    // Built once on the first call and shared by every later lookup.
    static const QHash<QString, Function> table = {
        {QStringLiteral("formatfloat"), {2, 2, [](const Arguments &a, const QDateTime &) -> Value { return formatFloat(text(a, 0), number(a, 1)); }}},
        {QStringLiteral("formatdatetime"), {2, 2, [](const Arguments &a, const QDateTime &) -> Value { return formatDateTime(text(a, 0), toDateTime(a[1])); }}},
        {QStringLiteral("format"), {1, 64, [](const Arguments &a, const QDateTime &) -> Value { return formatText(text(a, 0), Arguments(a.begin() + 1, a.end())); }}},
        {QStringLiteral("copy"), {3, 3, [](const Arguments &a, const QDateTime &) -> Value {
             const QString s = text(a, 0);
             // Positions are 1-based as in Pascal, with start raised to at least 1 and count to at
             // least 0. Copy('abcdef', 2, 3) gives 'bcd'; a start past the end gives an empty
             // text, and a count past the end takes the rest.
             const qint64 start = std::max<qint64>(toInteger(a[1]), 1);
             const qint64 count = std::max<qint64>(toInteger(a[2]), 0);
             return start > s.size() ? QString() : s.mid(start - 1, count);
         }}},
        {QStringLiteral("length"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return static_cast<qint64>(text(a, 0).size()); }}},
        {QStringLiteral("trim"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return text(a, 0).trimmed(); }}},
        {QStringLiteral("trimleft"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value {
             const QString s = text(a, 0);
             qsizetype i = 0;
             while (i < s.size() && s.at(i).isSpace())
                 ++i;
             return s.mid(i);
         }}},
        {QStringLiteral("trimright"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value {
             QString s = text(a, 0);
             while (!s.isEmpty() && s.back().isSpace())
                 s.chop(1);
             return s;
         }}},
        {QStringLiteral("uppercase"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return text(a, 0).toUpper(); }}},
        {QStringLiteral("lowercase"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return text(a, 0).toLower(); }}},
        {QStringLiteral("pos"), {2, 2, [](const Arguments &a, const QDateTime &) -> Value { return static_cast<qint64>(text(a, 1).indexOf(text(a, 0)) + 1); }}},
        {QStringLiteral("inttostr"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return QString::number(toInteger(a[0])); }}},
        {QStringLiteral("floattostr"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return floatToText(number(a, 0)); }}},
        {QStringLiteral("strtoint"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return toInteger(Value(text(a, 0))); }}},
        {QStringLiteral("strtofloat"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return toNumber(Value(text(a, 0))); }}},
        {QStringLiteral("round"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return roundHalfEven(number(a, 0)); }}},
        {QStringLiteral("trunc"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return wholeNumber(std::trunc(number(a, 0))); }}},
        {QStringLiteral("int"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return std::trunc(number(a, 0)); }}},
        {QStringLiteral("frac"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return number(a, 0) - std::trunc(number(a, 0)); }}},
        {QStringLiteral("abs"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value {
             // An integer stays an integer, except the minimum qint64, whose absolute value does
             // not fit and goes through double.
             if (const auto *i = std::get_if<qint64>(&a[0]); i && *i != std::numeric_limits<qint64>::min())
                 return *i < 0 ? -*i : *i;
             return std::fabs(number(a, 0));
         }}},
        {QStringLiteral("date"), {0, 0, [](const Arguments &, const QDateTime &now) -> Value { return QDateTime(now.date(), QTime(0, 0)); }}},
        {QStringLiteral("time"), {0, 0, [](const Arguments &, const QDateTime &now) -> Value { return QDateTime(QDate(1899, 12, 30), now.time()); }}},
        {QStringLiteral("now"), {0, 0, [](const Arguments &, const QDateTime &now) -> Value { return now; }}},
        {QStringLiteral("datetostr"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return toDateTime(a[0]).date().toString(QStringLiteral("yyyy-MM-dd")); }}},
        {QStringLiteral("timetostr"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return toDateTime(a[0]).time().toString(QStringLiteral("HH:mm:ss")); }}},
        {QStringLiteral("datetimetostr"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return toDateTime(a[0]).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }}},
        {QStringLiteral("strtodate"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return QDateTime(toDateTime(Value(text(a, 0))).date(), QTime(0, 0)); }}},
        {QStringLiteral("strtodatetime"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return toDateTime(Value(text(a, 0))); }}},
        {QStringLiteral("incday"), {1, 2, [](const Arguments &a, const QDateTime &) -> Value { return toDateTime(a[0]).addDays(a.size() > 1 ? toInteger(a[1]) : 1); }}},
        {QStringLiteral("incmonth"), {1, 2, [](const Arguments &a, const QDateTime &) -> Value { return toDateTime(a[0]).addMonths(static_cast<int>(a.size() > 1 ? toInteger(a[1]) : 1)); }}},
        {QStringLiteral("yearof"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return static_cast<qint64>(toDateTime(a[0]).date().year()); }}},
        {QStringLiteral("monthof"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return static_cast<qint64>(toDateTime(a[0]).date().month()); }}},
        {QStringLiteral("dayof"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return static_cast<qint64>(toDateTime(a[0]).date().day()); }}},
        {QStringLiteral("dayofweek"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value {
             // Qt numbers Monday 1 to Sunday 7, so % 7 + 1 maps Monday to 2, Saturday to 7 and
             // Sunday to 1.
             return static_cast<qint64>(toDateTime(a[0]).date().dayOfWeek() % 7 + 1);  // Sunday is 1
         }}},
        {QStringLiteral("chr"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return QString(QChar(static_cast<char16_t>(toInteger(a[0])))); }}},
        {QStringLiteral("chinesemoney"), {1, 1, [](const Arguments &a, const QDateTime &) -> Value { return chineseAmount(number(a, 0)); }}},
    };
    return table;
}

}  // namespace

std::optional<Value> callFunction(const QString &name, const std::vector<Value> &arguments, const QDateTime &now)
{
    // Lowercasing the name matches the lowercase keys, so FormatFloat and FORMATFLOAT find the
    // same entry.
    const auto found = functions().constFind(name.toLower());
    if (found == functions().constEnd())
        return std::nullopt;
    // The count is checked before run, so every lambda can index its arguments up to its minimum
    // count without a bounds check.
    if (arguments.size() < found->minArguments || arguments.size() > found->maxArguments)
        throw ReportError(QStringLiteral("EParserError"),
                          QStringLiteral("Wrong number of arguments for %1").arg(name));
    Value result = found->run(arguments, now);
    // A function can lengthen its text a few times over (UpperCase, FormatDateTime); never more.
    if (const auto *text = std::get_if<QString>(&result))
        requireTextLength(text->size());
    return result;
}

}  // namespace pagecast
