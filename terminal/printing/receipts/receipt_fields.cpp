/*
 * Shared helpers that turn receipt texts and figures into GBK bytes of fixed width, so the
 * byte-counted columns of both receipts line up.
 */
#include "terminal/printing/receipts/receipt_fields_p.h"

#include "common/money/number_format.h"
#include "common/text/byte_fields.h"
#include "common/text/gbk.h"
#include "terminal/session/regional_formats.h"

namespace receipts {

namespace {

const QString kTimeFormat = QStringLiteral("HH:mm:ss");

}  // namespace

QByteArray bytes(QStringView text)
{
    return gbk::encode(text);
}

QString patterned(Currency value, QStringView pattern)
{
    return formatPattern(value.toDouble(), pattern);
}

QString patterned(double value, QStringView pattern)
{
    // The double passes through Currency::fromDouble first, so row amounts and payment amounts
    // share one formatting path.
    return patterned(Currency::fromDouble(value), pattern);
}

double lineTotal(const std::vector<ReceiptItem> &items)
{
    double total = 0;
    // Sums each row's je in row order; an empty list gives 0.
    for (const ReceiptItem &item : items)
        total += item.je;
    return total;
}

QByteArray centred(const QString &text, int width)
{
    return Centred(bytes(text), width);
}

QByteArray field(const QString &text, int width)
{
    return PaddedLeft(bytes(text), width);
}

QByteArray printedDate(const QDateTime &at)
{
    // The date follows the workstation's short date format, so its byte width depends on regional
    // settings.
    return bytes(at.toString(kShortDateFormat));
}

QByteArray printedTime(const QDateTime &at)
{
    return bytes(at.toString(kTimeFormat));
}

}  // namespace receipts
