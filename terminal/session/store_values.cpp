/*
 * Converts values read from either store into Currency, QDate and QDateTime, and turns till values
 * into parameters each dialect accepts.
 */
#include "terminal/session/store_values.h"

#include "common/money/number_format.h"
#include "terminal/session/regional_formats.h"

Currency readMoney(const QVariant &value)
{
    if (value.isNull())
        return Currency();
    // Text that does not parse as money reads as zero, the same as NULL.
    if (value.typeId() == QMetaType::QString)
        return Currency::parse(value.toString()).value_or(Currency());
    return Currency::fromDouble(value.toDouble());
}

QDate readDate(const QVariant &value)
{
    if (value.isNull())
        return QDate();
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
        return value.toDate();
    // Only the first ten characters are parsed, so a date-time text keeps just its yyyy-MM-dd
    // part.
    return QDate::fromString(value.toString().left(10), kShortDateFormat);
}

QDateTime readDateTime(const QVariant &value)
{
    if (value.isNull())
        return QDateTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString text = value.toString();
    QDateTime at = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    // Text without milliseconds fails the first format and is tried again without the fraction.
    if (!at.isValid())
        at = QDateTime::fromString(text, kDateTimeFormat);
    return at;
}

QVariant dateParameter(Dialect dialect, QDate date)
{
    // A date becomes midnight of that day and then takes the date-time path.
    return dateTimeParameter(dialect, QDateTime(date, QTime(0, 0)));
}

QVariant dateTimeParameter(Dialect dialect, const QDateTime &moment)
{
    // Drops the milliseconds: 12:00:00.750 becomes 12:00:00, so both stores receive a whole
    // second.
    const QDateTime toTheSecond = moment.addMSecs(-moment.time().msec());
    if (dialect == Dialect::Sqlite)
        return toTheSecond.toString(kDateTimeFormat);
    return toTheSecond;
}

QString moneyParameter(Currency value)
{
    return formatFixed(value, 4);
}
