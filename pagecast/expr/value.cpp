/*
 * Converts between the kinds an expression value can hold: null, booleans, integers, floating
 * numbers, text and date-times. Text is parsed with surrounding blanks trimmed, and unreadable
 * text raises an EConvertError ReportError through cannotConvert. Date-times become day numbers
 * counted from midnight of 1899-12-30, a day as 1.0 and a time of day as its fraction. Day numbers
 * turn back into date-times rounded to the millisecond.
 */
#include "pagecast/expr/value.h"

#include "pagecast/expr/report_error.h"

#include <cmath>

namespace pagecast {

namespace {

const QDateTime &dayZero()
{
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

[[noreturn]] void cannotConvert(const QString &text, const char *what)
{
    throw ReportError(QStringLiteral("EConvertError"),
                      QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

// False for NaN as well.
bool fitsInteger(double whole)
{
    // The bounds are ±2^63: the lower is exactly qint64's minimum, and the upper is excluded
    // because 2^63 itself does not fit.
    return whole >= -0x1p63 && whole < 0x1p63;
}

std::optional<double> numberFromText(const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (ok)
        return value;
    return std::nullopt;
}

}  // namespace

bool isNull(const Value &value) { return std::holds_alternative<NullValue>(value); }
bool isNumber(const Value &value)
{
    return std::holds_alternative<qint64>(value) || std::holds_alternative<double>(value);
}
bool isText(const Value &value) { return std::holds_alternative<QString>(value); }
bool isDateTime(const Value &value) { return std::holds_alternative<QDateTime>(value); }

// Milliseconds from day zero divided by a day's milliseconds, so 1899-12-31 12:00 gives 1.5 and
// moments before day zero are negative.
double dayNumber(const QDateTime &moment)
{
    return static_cast<double>(dayZero().msecsTo(moment)) / 86400000.0;
}

QDateTime fromDayNumber(double days)
{
    // Rounding to whole milliseconds first makes the range check cover exactly what addMSecs
    // receives.
    const double ms = std::round(days * 86400000.0);
    if (!fitsInteger(ms))
        cannotConvert(floatToText(days), "date and time");
    return dayZero().addMSecs(static_cast<qint64>(ms));
}

QString floatToText(double value)
{
    // Zero and minus zero compare equal here, and both print as "0".
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

double toNumber(const Value &value)
{
    if (const auto *i = std::get_if<qint64>(&value))
        return static_cast<double>(*i);
    if (const auto *d = std::get_if<double>(&value))
        return *d;
    if (const auto *b = std::get_if<bool>(&value))
        return *b ? -1 : 0;  // the layouts' True is -1 as a number
    if (const auto *t = std::get_if<QDateTime>(&value))
        return dayNumber(*t);
    if (const auto *s = std::get_if<QString>(&value)) {
        // Blank text reads as 0, while any other unreadable text is refused.
        if (s->trimmed().isEmpty())
            return 0;
        if (const auto n = numberFromText(*s))
            return *n;
        cannotConvert(*s, "floating point value");
    }
    // Only null remains here, and it reads as 0.
    return 0;
}

qint64 toInteger(const Value &value)
{
    if (const auto *i = std::get_if<qint64>(&value))
        return *i;
    // Text must be an integer as written, so "2.5" is refused. A double 2.5 is rounded below
    // instead.
    if (const auto *s = std::get_if<QString>(&value)) {
        bool ok = false;
        const qint64 n = s->trimmed().toLongLong(&ok);
        if (ok)
            return n;
        cannotConvert(*s, "integer value");
    }
    // std::round goes half away from zero, so 2.5 gives 3 and -2.5 gives -3. Booleans and
    // date-times arrive here through toNumber.
    const double rounded = std::round(toNumber(value));
    if (!fitsInteger(rounded))
        cannotConvert(toText(value), "integer value");
    return static_cast<qint64>(rounded);
}

bool toBool(const Value &value)
{
    if (const auto *b = std::get_if<bool>(&value))
        return *b;
    if (const auto *s = std::get_if<QString>(&value)) {
        // "True" and "False" match in any case, and empty text is false. Other text goes through
        // toNumber, so "0" is false, "7" is true and "abc" raises.
        if (s->compare(u"True", Qt::CaseInsensitive) == 0)
            return true;
        if (s->compare(u"False", Qt::CaseInsensitive) == 0 || s->isEmpty())
            return false;
    }
    return toNumber(value) != 0;
}

QDateTime toDateTime(const Value &value)
{
    if (const auto *t = std::get_if<QDateTime>(&value))
        return *t;
    if (const auto *s = std::get_if<QString>(&value)) {
        const QString text = s->trimmed();
        // The readers are tried in order, ISO forms first, and the first valid result wins.
        for (const auto format : {Qt::ISODateWithMs, Qt::ISODate}) {
            const QDateTime moment = QDateTime::fromString(text, format);
            if (moment.isValid())
                return moment;
        }
        for (const char *pattern : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-M-d H:m:s",
                                    "yyyy-M-d", "yyyy/M/d H:m:s", "yyyy/M/d"}) {
            const QDateTime moment = QDateTime::fromString(text, QLatin1String(pattern));
            if (moment.isValid())
                return moment;
        }
        // A time with no date is placed on day zero, so in arithmetic it stays a fraction of a
        // day.
        const QTime time = QTime::fromString(text, QStringLiteral("H:m:s"));
        if (time.isValid())
            return QDateTime(QDate(1899, 12, 30), time);
        cannotConvert(*s, "date and time");
    }
    if (isNull(value))
        return dayZero();
    // Numbers and booleans are read as day numbers: 1.5 is 1899-12-31 12:00, and true (-1) is
    // 1899-12-29.
    return fromDayNumber(toNumber(value));
}

Value wholeNumber(double whole)
{
    // NaN and infinities fail the range check and stay floating.
    if (fitsInteger(whole))
        return static_cast<qint64>(whole);
    return whole;
}

QString toText(const Value &value)
{
    if (const auto *s = std::get_if<QString>(&value))
        return *s;
    if (const auto *i = std::get_if<qint64>(&value))
        return QString::number(*i);
    if (const auto *d = std::get_if<double>(&value))
        return floatToText(*d);
    if (const auto *b = std::get_if<bool>(&value))
        return *b ? QStringLiteral("True") : QStringLiteral("False");
    if (const auto *t = std::get_if<QDateTime>(&value)) {
        // A midnight prints as the date alone. This check comes first, so day zero itself prints
        // as "1899-12-30"; other times on day zero print as the time alone.
        if (t->time() == QTime(0, 0))
            return t->date().toString(QStringLiteral("yyyy-MM-dd"));
        if (t->date() == QDate(1899, 12, 30))
            return t->time().toString(QStringLiteral("HH:mm:ss"));
        return t->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return {};
}

}  // namespace pagecast
