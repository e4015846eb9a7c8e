/*
 * Lays out the two shift slips as lines of GBK bytes with an optional amount. It renders those
 * lines either as raw CR LF text or as text drawn on a printer canvas. Each slip is a centred
 * title, the shared header (operator, terminal, shift, print time), a few slip-specific balance
 * lines, then the shared block of float, sales and returns. Balances are derived from the
 * day-summary amounts in Currency arithmetic and printed with two fixed decimals.
 */
#include "terminal/shift/slips/slip_layout.h"

#include "common/money/number_format.h"
#include "common/text/byte_fields.h"
#include "common/text/gbk.h"
#include "terminal/session/regional_formats.h"

namespace {

// Centring width in bytes. "001 下班汇总" is 12 bytes and gets (32 - 12) / 2 = 10 leading blanks; a
// title of 32 bytes or more gets none.
constexpr int kTitleWidth = 32;
// Amount field width in bytes, used right-aligned by both renderings.
constexpr int kAmountWidth = 20;
constexpr int kSlipFontSize = 9;
// Added to the text height per line, so with height 20 the lines sit 23 apart.
constexpr int kLineGap = 3;
const QByteArray kRule(32, '-');

SlipLine plain(const QByteArray &text)
{
    return {text, {}};
}

SlipLine amount(const char16_t *label, Currency value)
{
    // Two fixed decimals; the tests expect 0.005 to print as 0.01.
    return {gbk::encode(label), formatFixed(value, 2)};
}

SlipLine title(const QString &text)
{
    return plain(Centred(gbk::encode(text), kTitleWidth));
}

// Operator, terminal, shift and the moment of printing.
std::vector<SlipLine> headerLines(const SlipHeader &header)
{
    return {
        plain(gbk::encode(u"操作员:") + PaddedRight(gbk::encode(header.operatorName), 10)
              + gbk::encode(u" 机器号:") + PaddedRight(gbk::encode(header.posid), 5)),
        plain(gbk::encode(u"班  次:") + PaddedRight(gbk::encode(header.workid), 20)),
        plain(gbk::encode(QStringLiteral("日期: ") + header.printedAt.toString(kShortDateFormat)
                          + QStringLiteral("  时间: ") + header.printedAt.toString(kLongTimeFormat))),
        plain(kRule),
    };
}

Currency balance(const DaySummaryAmounts &r)
{
    // Worked example: 50 + 1234.5 + 100 + 200 - 30 = 1554.5.
    return r.storedValue + r.cash + r.bankCard + r.start - r.returns;
}

Currency cashDue(const DaySummaryAmounts &r)
{
    // Worked example: 200 + 1234.5 - 30 = 1404.5.
    return r.start + r.cash - r.returns;
}

Currency salesTotal(const DaySummaryAmounts &r)
{
    // Worked example: 50 + 1234.5 + 100 = 1384.5.
    return r.storedValue + r.cash + r.bankCard;
}

void append(std::vector<SlipLine> &lines, std::initializer_list<SlipLine> more)
{
    lines.insert(lines.end(), more);
}

// From the float to the two blank lines at the foot, the same on both slips.
void appendSalesAndReturns(std::vector<SlipLine> &lines, const DaySummaryAmounts &r)
{
    append(lines, {
        amount(u"零用金额：", r.start),
        plain(kRule),
        amount(u"销售总额：", salesTotal(r)),
        amount(u"其中现金：", r.cash),
        amount(u"银行卡额：", r.bankCard),
        amount(u"储值卡额：", r.storedValue),
        plain(kRule),
        amount(u"退货金额：", r.returns),
        plain(" "),
        plain(" "),
    });
}

}  // namespace

std::vector<SlipLine> ShiftCloseSlipLines(const SlipHeader &header, const DaySummaryAmounts &r)
{
    std::vector<SlipLine> lines{title(header.macid + QStringLiteral(" 下班汇总"))};
    const std::vector<SlipLine> head = headerLines(header);
    lines.insert(lines.end(), head.begin(), head.end());
    append(lines, {
        amount(u"当前余额：", balance(r)),
        amount(u"确认余额：", r.counted),
        plain(kRule),
        amount(u"当前现金：", r.counted - r.storedValue - r.bankCard - r.returns),
        amount(u"应有现金：", cashDue(r)),
        plain(kRule),
    });
    appendSalesAndReturns(lines, r);
    return lines;
}

std::vector<SlipLine> OperatorChangeSlipLines(const SlipHeader &header, const DaySummaryAmounts &r)
{
    // No space before the words, so the 13-byte title gets (32 - 13) / 2 = 9 leading blanks.
    std::vector<SlipLine> lines{title(header.macid + QStringLiteral("更换操作员"))};
    const std::vector<SlipLine> head = headerLines(header);
    lines.insert(lines.end(), head.begin(), head.end());
    append(lines, {
        amount(u"当前余额：", balance(r)),
        amount(u"应有现金：", cashDue(r)),
        plain(kRule),
    });
    appendSalesAndReturns(lines, r);
    return lines;
}

QByteArray RawSlipText(const std::vector<SlipLine> &lines)
{
    QByteArray text;
    for (const SlipLine &line : lines) {
        text += line.text;
        if (line.hasAmount())
            text += PaddedLeft(gbk::encode(line.amount), kAmountWidth);
        text += "\r\n";
    }
    return text;
}

void DrawSlip(PrinterCanvas &canvas, const std::vector<SlipLine> &lines)
{
    canvas.setFontSize(kSlipFontSize);
    // One height, measured from a single Chinese character, spaces every line alike.
    const int height = canvas.TextHeight(QStringLiteral("汉"));
    int k = 0;
    for (const SlipLine &line : lines) {
        const QByteArray bytes =
            line.hasAmount() ? line.text + FitRight(line.amount, kAmountWidth) : line.text;
        // The bytes are decoded back from GBK so the canvas draws the same text the raw form would
        // carry.
        canvas.TextOut(0, k * (height + kLineGap), gbk::decode(bytes));
        ++k;
    }
}
