#include "pagecast/expr/layout_formats.h"

#include "pagecast/expr/report_error.h"

#include <cmath>

namespace pagecast {

namespace {

// Digits of |value| rounded to `decimals` places, half away from zero, on the
// 15 significant digits a double reliably holds (so 2.675 rounds to 2.68).
QString roundedDigits(double value, int decimals)
{
    const QString exact = QString::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde±x
    const qsizetype ePos = exact.indexOf(u'e');
    QString mantissa = exact.left(ePos).remove(u'.');
    const int exponent = exact.mid(ePos + 1).toInt();
    // Position of the decimal point inside mantissa digits.
    int point = exponent + 1;
    if (point < 0) {
        mantissa.prepend(QString(-point, u'0'));
        point = 0;
    }
    if (mantissa.size() < point + decimals + 1)
        mantissa.append(QString(point + decimals + 1 - mantissa.size(), u'0'));
    QString kept = mantissa.left(point + decimals);
    const bool roundUp = mantissa.at(point + decimals) >= u'5';
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept.at(i) == u'9') {
            kept[i] = u'0';
            --i;
        }
        if (i >= 0) {
            kept[i] = QChar(kept.at(i).unicode() + 1);
        } else {
            kept.prepend(u'1');
            ++point;
        }
    }
    QString whole = kept.left(point);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    const QString fraction = kept.mid(point);
    return decimals > 0 ? whole + u'.' + fraction : whole;
}

QString groupThousands(const QString &digits)
{
    QString result;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            result += u',';
        result += digits.at(i);
    }
    return result;
}

bool isZeroText(const QString &digits)
{
    return std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0' || c == u'.'; });
}

struct NumberPattern {
    QString prefix;
    QString suffix;
    int minWhole = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
};

NumberPattern readPattern(const QString &section)
{
    NumberPattern pattern;
    qsizetype first = -1;
    qsizetype last = -1;
    bool inQuote = false;
    QChar quote;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (inQuote) {
            if (c == quote)
                inQuote = false;
            continue;
        }
        if (c == u'"' || c == u'\'') {
            inQuote = true;
            quote = c;
            continue;
        }
        if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    auto literal = [](QStringView text) {
        QString out;
        for (const QChar c : text) {
            if (c != u'"' && c != u'\'')
                out += c;
        }
        return out;
    };
    if (first < 0) {
        pattern.prefix = literal(section);
        pattern.maxDecimals = -1;  // no digits at all
        return pattern;
    }
    pattern.prefix = literal(QStringView(section).left(first));
    pattern.suffix = literal(QStringView(section).mid(last + 1));
    const QStringView body = QStringView(section).mid(first, last - first + 1);
    const qsizetype dot = body.indexOf(u'.');
    const QStringView whole = dot < 0 ? body : body.left(dot);
    const QStringView fraction = dot < 0 ? QStringView() : body.mid(dot + 1);
    pattern.thousands = whole.contains(u',');
    pattern.minWhole = static_cast<int>(whole.count(u'0'));
    pattern.minDecimals = static_cast<int>(fraction.count(u'0'));
    pattern.maxDecimals = static_cast<int>(fraction.count(u'0') + fraction.count(u'#'));
    return pattern;
}

QString applyPattern(const NumberPattern &pattern, double value, bool withSign)
{
    if (pattern.maxDecimals < 0)
        return pattern.prefix;
    QString digits = roundedDigits(value, pattern.maxDecimals);
    QString whole = digits.section(u'.', 0, 0);
    QString fraction = digits.section(u'.', 1, 1);
    while (fraction.size() > pattern.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole == u"0" && pattern.minWhole == 0)
        whole.clear();
    if (whole.size() < pattern.minWhole)
        whole.prepend(QString(pattern.minWhole - whole.size(), u'0'));
    if (pattern.thousands)
        whole = groupThousands(whole);
    QString number = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    const bool negative = withSign && value < 0 && !isZeroText(digits);
    return (negative ? QStringLiteral("-") : QString()) + pattern.prefix + number + pattern.suffix;
}

}  // namespace

QString fixedDecimals(double value, int decimals)
{
    const QString digits = roundedDigits(value, decimals);
    return (value < 0 && !isZeroText(digits) ? QStringLiteral("-") : QString()) + digits;
}

QString formatFloat(const QString &pattern, double value)
{
    if (pattern.isEmpty())
        return floatToText(value);
    const QStringList sections = pattern.split(u';');
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty())
        return applyPattern(readPattern(sections.at(1)), value, false);
    const NumberPattern positive = readPattern(sections.at(0));
    if (sections.size() > 2 && !sections.at(2).isEmpty()
        && isZeroText(roundedDigits(value, std::max(positive.maxDecimals, 0))))
        return applyPattern(readPattern(sections.at(2)), value, false);
    return applyPattern(positive, value, true);
}

QString formatDateTime(const QString &pattern, const QDateTime &moment)
{
    static const char16_t *const weekdays[] = {u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六", u"星期日"};
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    auto runOf = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < pattern.size() && pattern.at(i + n).toLower() == c)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        const QChar lower = c.toLower();
        if (c == u'"' || c == u'\'') {
            const qsizetype end = pattern.indexOf(c, i + 1);
            out += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        const qsizetype n = runOf(lower);
        if (lower == u'y') {
            out += n <= 2 ? QString::number(date.year() % 100).rightJustified(2, u'0') : QString::number(date.year());
        } else if (lower == u'm') {
            if (afterHour && n <= 2)
                out += n == 1 ? QString::number(time.minute()) : QString::number(time.minute()).rightJustified(2, u'0');
            else if (n >= 3)
                out += QString::number(date.month()) + QStringLiteral("月");
            else
                out += n == 1 ? QString::number(date.month()) : QString::number(date.month()).rightJustified(2, u'0');
            afterHour = false;
        } else if (lower == u'd') {
            if (n >= 3)
                out += QString::fromUtf16(weekdays[date.dayOfWeek() - 1]);
            else
                out += n == 1 ? QString::number(date.day()) : QString::number(date.day()).rightJustified(2, u'0');
        } else if (lower == u'h') {
            out += n == 1 ? QString::number(time.hour()) : QString::number(time.hour()).rightJustified(2, u'0');
            afterHour = true;
            i += n;
            continue;
        } else if (lower == u'n') {
            out += n == 1 ? QString::number(time.minute()) : QString::number(time.minute()).rightJustified(2, u'0');
        } else if (lower == u's') {
            out += n == 1 ? QString::number(time.second()) : QString::number(time.second()).rightJustified(2, u'0');
        } else if (lower == u'z') {
            out += n >= 3 ? QString::number(time.msec()).rightJustified(3, u'0') : QString::number(time.msec());
        } else if (c == u'/') {
            out += u'-';
        } else {
            out += QStringView(pattern).mid(i, n == 0 ? 1 : n);
            i += n == 0 ? 1 : n;
            continue;
        }
        i += n;
    }
    return out;
}

QString formatText(const QString &pattern, const std::vector<Value> &arguments)
{
    QString out;
    std::size_t next = 0;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i++);
        if (c != u'%') {
            out += c;
            continue;
        }
        if (i < pattern.size() && pattern.at(i) == u'%') {
            out += u'%';
            ++i;
            continue;
        }
        bool leftAlign = false;
        if (i < pattern.size() && pattern.at(i) == u'-') {
            leftAlign = true;
            ++i;
        }
        qsizetype start = i;
        while (i < pattern.size() && pattern.at(i).isDigit())
            ++i;
        const int width = pattern.mid(start, i - start).toInt();
        int precision = -1;
        if (i < pattern.size() && pattern.at(i) == u'.') {
            start = ++i;
            while (i < pattern.size() && pattern.at(i).isDigit())
                ++i;
            precision = pattern.mid(start, i - start).toInt();
        }
        if (i >= pattern.size())
            break;
        const QChar kind = pattern.at(i++).toLower();
        if (next >= arguments.size())
            throw ReportError(QStringLiteral("EConvertError"), QStringLiteral("Format '%1' invalid or incompatible with argument").arg(pattern));
        const Value &argument = arguments[next++];
        QString piece;
        switch (kind.unicode()) {
        case 'd':
            piece = QString::number(toInteger(argument));
            if (precision > 0 && piece.size() < precision)
                piece = piece.rightJustified(precision, u'0');
            break;
        case 'f':
            piece = fixedDecimals(toNumber(argument), precision < 0 ? 2 : precision);
            break;
        case 'n':
        case 'm': {
            const QString fixed = fixedDecimals(toNumber(argument), precision < 0 ? 2 : precision);
            const bool negative = fixed.startsWith(u'-');
            const QString body = negative ? fixed.mid(1) : fixed;
            const QString whole = groupThousands(body.section(u'.', 0, 0));
            const QString fraction = body.section(u'.', 1, 1);
            piece = (negative ? QStringLiteral("-") : QString()) + (kind == u'm' ? QStringLiteral("￥") : QString()) + whole
                    + (fraction.isEmpty() ? QString() : u'.' + fraction);
            break;
        }
        case 'g':
            piece = QString::number(toNumber(argument), 'g', precision < 0 ? 15 : precision);
            break;
        case 'e':
            piece = QString::number(toNumber(argument), 'E', precision < 0 ? 14 : precision - 1);
            break;
        case 'x':
            piece = QString::number(toInteger(argument), 16).toUpper();
            break;
        default:
            piece = toText(argument);
            if (precision >= 0)
                piece = piece.left(precision);
            break;
        }
        out += leftAlign ? piece.leftJustified(width) : piece.rightJustified(width);
    }
    return out;
}

}  // namespace pagecast
