#pragma once

#include <QDateTime>
#include <QString>

#include <variant>

// A value of the report's expression language. Dates travel as QDateTime and
// become day numbers (days since 1899-12-30) only inside arithmetic.
namespace pagecast {

struct NullValue {
    bool operator==(const NullValue &) const = default;
};

using Value = std::variant<NullValue, bool, qint64, double, QString, QDateTime>;

bool isNull(const Value &value);
bool isNumber(const Value &value);
bool isText(const Value &value);
bool isDateTime(const Value &value);

// Conversions raise ReportError("EConvertError") where the text cannot be read.
double toNumber(const Value &value);
qint64 toInteger(const Value &value);
bool toBool(const Value &value);
QDateTime toDateTime(const Value &value);
QString toText(const Value &value);  // the plain text a memo shows without a display format

// A whole floating number as an integer where 64 bits hold it; past them (or not a number at
// all) it stays the floating value, so nothing wraps or turns into an arbitrary integer.
Value wholeNumber(double whole);

double dayNumber(const QDateTime &moment);
QDateTime fromDayNumber(double days);
QString floatToText(double value);

}  // namespace pagecast
