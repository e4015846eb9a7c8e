/*
 * Turns numbers, dates and argument lists into display text using the layouts' pattern languages:
 * FormatFloat-style digit patterns, FormatDateTime-style letter runs and Format-style percent
 * directives. Every numeric path starts in roundedDigits, which yields unsigned decimal digits
 * rounded half away from zero. fixedDecimals, applyPattern and formatText then add the sign,
 * grouping, padding and literal text. Pattern sizes, widths and precisions are checked against the
 * request's text limit before strings of that size are built, so oversized input ends in a
 * ReportError rather than a huge allocation.
 */
#include "pagecast/expr/layout_formats.h"

#include "pagecast/expr/report_error.h"
#include "pagecast/expr/text_limit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace pagecast {

namespace {

// Digits of |value| rounded to `decimals` places, half away from zero, on the
// 15 significant digits a double reliably holds (so 2.675 rounds to 2.68).
QString roundedDigits(double value, int decimals)
{
    // Only the magnitude is formatted and callers decide the sign, so -1.5 and 1.5 give the same
    // digits.
    const double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude))
        return QString::number(magnitude);
    // d.dddddddddddddde±xx: 15 significant digits, correctly rounded, a tie away from zero
    // as the layouts' own conversion rounds it. Seventeen digits ending "50" may be a tie,
    // which this library would round to even: that rare case goes through Qt's conversion.
    char wide[40];
    // Seventeen significant digits, used only for a look past the fifteenth: wide[0] is the first
    // digit, wide[1] the point, and wide[k] for k of 2 or more is the k-th significant digit.
    std::to_chars(wide, wide + sizeof wide, magnitude, std::chars_format::scientific, 16);
    const bool maybeTie = wide[16] == '5' && wide[17] == '0';
    char exact[40];
    // Fifteen significant digits, one before the point and fourteen after; end marks where the
    // text stops so the exponent can be parsed.
    const char *end = std::to_chars(exact, exact + sizeof exact, magnitude, std::chars_format::scientific, 14).ptr;
    if (maybeTie) {
        const QByteArray qtDigits = QByteArray::number(magnitude, 'e', 14);
        // The Qt text replaces the standard one in place; both read d.dddddddddddddde±xx, so the
        // parsing below is the same either way.
        end = std::copy(qtDigits.cbegin(), qtDigits.cend(), exact);
    }
    const char *const e = std::find(static_cast<const char *>(exact), end, 'e');
    int exponent = 0;
    // from_chars does not accept a leading plus sign, so it is stepped over; a minus is left for
    // the parse.
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
    // Position of the decimal point inside the digits.
    int point = exponent + 1;
    std::string digits;
    // Below 1 the point lies before the first digit, so zeros are prepended until it sits at
    // position 0: 0.005 has exponent -3 and point -2, and gets two zeros, giving "005000..." with
    // point 0.
    if (point < 0) {
        digits.assign(std::size_t(-point), '0');
        point = 0;
    }
    digits += exact[0];
    // The fourteen digits after the scientific text's point follow the first digit, so digits
    // holds all fifteen significant digits with no point.
    digits.append(exact + 2, std::size_t(e - (exact + 2)));
    // last is the index of the first dropped digit: point whole digits plus the decimals kept.
    const std::size_t last = std::size_t(point) + std::size_t(decimals);
    // Zero padding makes digits[last] exist even when more decimals are asked for than fifteen
    // digits cover, as with 1e20 at 2 decimals.
    if (digits.size() < last + 1)
        digits.append(last + 1 - digits.size(), '0');
    std::string kept = digits.substr(0, last);
    // The first dropped digit alone decides. For 1234.5 at 0 decimals, kept is "1234" and the '5'
    // turns it into "1235".
    if (digits[last] >= '5') {
        auto i = kept.rbegin();
        // Carries through trailing nines: 9.996 at 2 decimals keeps "999", and every nine turns to
        // zero before the else branch is reached.
        for (; i != kept.rend() && *i == '9'; ++i)
            *i = '0';
        if (i != kept.rend()) {
            ++*i;
        } else {
            // A carry past the first digit adds a leading 1 and moves the point one place right,
            // so "999" with point 1 becomes "1000" with point 2 and prints "10.00".
            kept.insert(kept.begin(), '1');
            ++point;
        }
    }
    // With no whole digits (point 0), a single "0" stands before the point, so 0.005 at 2 decimals
    // prints "0.01".
    std::string text = point > 0 ? kept.substr(0, std::size_t(point)) : std::string("0");
    if (decimals > 0)
        text.append(1, '.').append(kept, std::size_t(point));
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// Puts a comma before each group of three counted from the right: "1234567" gives "1,234,567", and
// "123" is unchanged. Expects bare digits with no sign or point.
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

// A Format width or precision as written; more digits than a qint64 holds reads as past any limit.
qint64 formatCount(QStringView digits)
{
    bool ok = false;
    const qint64 count = digits.toLongLong(&ok);
    // An empty run counts as zero, since toLongLong gives 0 there. A run too long for qint64
    // becomes its maximum, so the text-limit check refuses it rather than letting it wrap.
    return ok || digits.isEmpty() ? count : std::numeric_limits<qint64>::max();
}

// Text made only of zeros and points counts as zero, including "0.00" and "". Callers use this to
// drop the minus from values that round to zero.
bool isZeroText(const QString &digits)
{
    return std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0' || c == u'.'; });
}

struct NumberPattern {
    QString prefix;
    QString suffix;
    int minWhole = 0;
    int minDecimals = 0;
    // Counts every placeholder after the point, '0' and '#' alike. The value -1 marks a section
    // with no placeholders, which prints only its prefix.
    int maxDecimals = 0;
    bool thousands = false;
};

// Everything before the first unquoted placeholder is the prefix and everything after the last is
// the suffix, both with their quote characters removed. For "$#,##0.0#" the prefix is "$". The
// whole part "#,##0" turns on grouping and gives minWhole 1. The fraction "0#" gives minDecimals 1
// and maxDecimals 2.
NumberPattern readPattern(const QString &section)
{
    NumberPattern pattern;
    qsizetype first = -1;
    qsizetype last = -1;
    bool inQuote = false;
    QChar quote;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        // Nothing inside a quoted run counts as a placeholder; the run ends only at the quote
        // character that opened it.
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
    // Refuses a pattern whose zero padding and decimals together would pass the text limit, before
    // any digits are built.
    requireTextLength(qint64(pattern.minWhole) + pattern.maxDecimals, u"Number pattern");
    return pattern;
}

// Rounds to maxDecimals, trims trailing zeros down to minDecimals, then pads and groups the whole
// part. "$#,##0.0#" with 1234.5 rounds to "1234.50". The fraction trims to "5" and the whole part
// groups to "1,234", giving "$1,234.5".
QString applyPattern(const NumberPattern &pattern, double value, bool withSign)
{
    if (pattern.maxDecimals < 0)
        return pattern.prefix;
    QString digits = roundedDigits(value, pattern.maxDecimals);
    QString whole = digits.section(u'.', 0, 0);
    QString fraction = digits.section(u'.', 1, 1);
    while (fraction.size() > pattern.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    // A lone zero whole part is dropped when the pattern has no '0' before the point, so "#.00"
    // prints 0.5 as ".50".
    if (whole == u"0" && pattern.minWhole == 0)
        whole.clear();
    if (whole.size() < pattern.minWhole)
        whole.prepend(QString(pattern.minWhole - whole.size(), u'0'));
    if (pattern.thousands)
        whole = groupThousands(whole);
    QString number = fraction.isEmpty() ? whole : whole + u'.' + fraction;
    // A minus is written only for the positive section and only when the rounded digits are not
    // all zero, so -0.001 under "0.00" prints "0.00".
    const bool negative = withSign && value < 0 && !isZeroText(digits);
    return (negative ? QStringLiteral("-") : QString()) + pattern.prefix + number + pattern.suffix;
}

}  // namespace

// The minus depends on the rounded text: -0.004 at 2 decimals gives "0.00", while -0.005 gives
// "-0.01".
QString fixedDecimals(double value, int decimals)
{
    const QString digits = roundedDigits(value, decimals);
    return (value < 0 && !isZeroText(digits) ? QStringLiteral("-") : QString()) + digits;
}

// An empty pattern falls back to floatToText. Otherwise the ';'-separated sections are positive,
// negative and zero, and an empty or absent section leaves the positive one in charge.
QString formatFloat(const QString &pattern, double value)
{
    if (pattern.isEmpty())
        return floatToText(value);
    const QStringList sections = pattern.split(u';');
    // A negative value with its own section prints no minus, so any sign must come from that
    // section's literal text.
    if (value < 0 && sections.size() > 1 && !sections.at(1).isEmpty())
        return applyPattern(readPattern(sections.at(1)), value, false);
    const NumberPattern positive = readPattern(sections.at(0));
    // The zero section is chosen by what the positive section would print, rounding at its
    // decimals (0 when it has none). So 0.004 under "0.00;;zero" prints "zero".
    if (sections.size() > 2 && !sections.at(2).isEmpty()
        && isZeroText(roundedDigits(value, std::max(positive.maxDecimals, 0))))
        return applyPattern(readPattern(sections.at(2)), value, false);
    return applyPattern(positive, value, true);
}

// Walks the pattern once, taking each run of one letter, in either case, as a single item whose
// length picks the form. Quoted text is copied without its quotes, and an unclosed quote takes the
// rest of the pattern.
QString formatDateTime(const QString &pattern, const QDateTime &moment)
{
    // Indexed by QDate::dayOfWeek() minus one; dayOfWeek runs from 1 for Monday to 7 for Sunday.
    static const char16_t *const weekdays[] = {u"星期一", u"星期二", u"星期三", u"星期四", u"星期五", u"星期六", u"星期日"};
    // A pattern letter gives at most three characters, so the result stays within a few times the limit.
    requireTextLength(pattern.size(), u"FormatDateTime pattern");
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString out;
    // Set by an hour run and cleared only by an m run. So in "hh:mm" the m run gives minutes,
    // while "mm" with no hour before it gives the month.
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
            // One or two y's give the last two digits of the year, zero-padded; three or more give
            // the full year.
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
            // Three or more z's pad milliseconds to three digits; one or two give them unpadded.
            out += n >= 3 ? QString::number(time.msec()).rightJustified(3, u'0') : QString::number(time.msec());
        } else if (c == u'/') {
            out += u'-';
        } else {
            // Any other run, such as ':' or spaces, is copied as written.
            out += QStringView(pattern).mid(i, n == 0 ? 1 : n);
            i += n == 0 ? 1 : n;
            continue;
        }
        i += n;
    }
    return out;
}

// Reads directives of the form %[-][width][.precision]kind, with the kind letter in either case.
// Each directive takes the next argument in order. "%-5d|" with 42 gives "42   |", and "%%" prints
// one percent sign.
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
        const qint64 width = formatCount(QStringView(pattern).mid(start, i - start));
        requireTextLength(width, u"Format width");
        int precision = -1;
        if (i < pattern.size() && pattern.at(i) == u'.') {
            start = ++i;
            while (i < pattern.size() && pattern.at(i).isDigit())
                ++i;
            const qint64 written = formatCount(QStringView(pattern).mid(start, i - start));
            requireTextLength(written, u"Format precision");
            precision = int(written);
        }
        // A directive cut off before its kind letter ends the output there, and the part read so
        // far is dropped.
        if (i >= pattern.size())
            break;
        const QChar kind = pattern.at(i++).toLower();
        // Running out of arguments ends the whole format with EConvertError naming the pattern.
        if (next >= arguments.size())
            throw ReportError(QStringLiteral("EConvertError"), QStringLiteral("Format '%1' invalid or incompatible with argument").arg(pattern));
        const Value &argument = arguments[next++];
        QString piece;
        switch (kind.unicode()) {
        case 'd':
            piece = QString::number(toInteger(argument));
            // For %d the precision is a minimum digit count: "%.4d" with 7 gives "0007".
            if (precision > 0 && piece.size() < precision)
                piece = piece.rightJustified(precision, u'0');
            break;
        case 'f':
            piece = fixedDecimals(toNumber(argument), precision < 0 ? 2 : precision);
            break;
        case 'n':
        case 'm': {
            // %n and %m group the whole part by thousands, so 1234567.891 prints as
            // "1,234,567.89". %m also places the currency sign after any minus.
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
            // Qt's precision counts digits after the point, while %e's counts all significant
            // digits, hence the minus one; the default gives 15.
            piece = QString::number(toNumber(argument), 'E', precision < 0 ? 14 : precision - 1);
            break;
        case 'x':
            piece = QString::number(toInteger(argument), 16).toUpper();
            break;
        default:
            // Any other kind letter, %s included, prints the argument's plain text, with the
            // precision as a maximum length.
            piece = toText(argument);
            if (precision >= 0)
                piece = piece.left(precision);
            break;
        }
        // Checks the output length after this piece and its padding before any string of that size
        // is built.
        requireTextLength(out.size() + std::max<qint64>(piece.size(), width));
        // The width pads with spaces on the left by default, or on the right after '-'. A piece
        // longer than the width is never cut.
        out += leftAlign ? piece.leftJustified(qsizetype(width)) : piece.rightJustified(qsizetype(width));
    }
    return out;
}

}  // namespace pagecast
