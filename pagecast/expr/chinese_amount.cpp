/*
 * Writes an amount of money in capital Chinese numerals. chineseAmount rounds it to two decimals
 * and splits off yuan, 角 and 分; wholeText cuts the yuan into up to four groups of four digits from
 * the lowest, writes each with groupText and appends its section name, and inserts 零 where zeros
 * fall between digits. Amounts of 10^16 yuan or more, or text that does not parse, raise
 * EConvertError.
 */
#include "pagecast/expr/chinese_amount.h"

#include "pagecast/expr/layout_formats.h"
#include "pagecast/expr/report_error.h"
#include "pagecast/expr/value.h"

namespace pagecast {

namespace {

constexpr char16_t kDigits[] = u"零壹贰叁肆伍陆柒捌玖";
// The first place has no name; groupText never reads it because it appends a place name only when
// the place is above 0.
constexpr char16_t kPlaces[] = u"\0拾佰仟";
constexpr const char16_t *kSections[] = {u"", u"万", u"亿", u"万亿"};
// 10^16, the first value that needs a fifth group of four digits.
constexpr qint64 kYuanLimit = 10'000'000'000'000'000;

QChar digit(int d) { return QChar(kDigits[d]); }

// One group of four digits; zeros inside collapse to one 零, trailing zeros vanish.
QString groupText(int value)
{
    QString out;
    bool pendingZero = false;
    for (int place = 3; place >= 0; --place) {
        int divisor = 1;
        for (int i = 0; i < place; ++i)
            divisor *= 10;
        // Example: 1005 gives 1 in the thousands, two pending zeros, then 5, which is written
        // 壹仟零伍; 1050 ends in a zero that nothing follows and reads 壹仟零伍拾.
        const int d = value / divisor % 10;
        if (d == 0) {
            // A zero counts as pending only after some digit has been written, so leading zeros in
            // a group write nothing.
            pendingZero = !out.isEmpty();
            continue;
        }
        if (pendingZero)
            out += digit(0);
        pendingZero = false;
        out += digit(d);
        if (place > 0)
            out += QChar(kPlaces[place]);
    }
    return out;
}

QString wholeText(qint64 yuan)
{
    if (yuan == 0)
        return {};
    QString out;
    bool pendingZero = false;
    int groups[4] = {};
    int count = 0;
    for (qint64 rest = yuan; rest > 0 && count < 4; rest /= 10000)
        groups[count++] = static_cast<int>(rest % 10000);
    for (int g = count - 1; g >= 0; --g) {
        const int value = groups[g];
        if (value == 0) {
            pendingZero = !out.isEmpty();
            continue;
        }
        // A group below 1000 after a higher group leaves a gap, so 1 0005 reads 壹万零伍; a whole zero
        // group in between does the same through pendingZero, so 1 0000 0001 reads 壹亿零壹.
        if (pendingZero || (!out.isEmpty() && value < 1000))
            out += digit(0);
        pendingZero = false;
        out += groupText(value) + QString::fromUtf16(kSections[g]);
    }
    return out;
}

}  // namespace

QString chineseAmount(double amount)
{
    const QString fixed = fixedDecimals(amount, 2);
    const bool negative = fixed.startsWith(u'-');
    const QString digits = negative ? fixed.mid(1) : fixed;
    // Four sections of four digits are all the numerals name; larger amounts, infinities and
    // NaN would lose digits or read past the numerals.
    bool readable = false;
    const qint64 yuan = digits.section(u'.', 0, 0).toLongLong(&readable);
    // readable is false when the integer part does not parse as a 64-bit integer.
    if (!readable || yuan >= kYuanLimit)
        throw ReportError(QStringLiteral("EConvertError"),
                          QStringLiteral("'%1' is past the amounts capital numerals write").arg(floatToText(amount)));
    // fixedDecimals wrote exactly two decimals, so the last two characters are the 角 and 分 digits.
    const int jiao = digits.at(digits.size() - 2).digitValue();
    const int fen = digits.at(digits.size() - 1).digitValue();

    QString out = negative ? QStringLiteral("负") : QString();
    const QString whole = wholeText(yuan);
    if (!whole.isEmpty())
        out += whole + QStringLiteral("元");
    if (jiao == 0 && fen == 0)
        return out + (whole.isEmpty() ? QStringLiteral("零元整") : QStringLiteral("整"));
    if (jiao != 0)
        out += digit(jiao) + QStringLiteral("角");
    else if (!whole.isEmpty())
        out += digit(0);
    if (fen != 0)
        out += digit(fen) + QStringLiteral("分");
    else
        out += QStringLiteral("整");
    return out;
}

}  // namespace pagecast
