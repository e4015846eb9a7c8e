/*
 * Builds a return receipt as raw CR LF text and as a canvas drawing, both from the same rows. The
 * title is the store id followed by the return title. The refund is the rows' je sum, printed to
 * two decimals. Unlike the sales receipt, it has no foot, no bitmaps and no line discounts.
 */
#include "terminal/printing/receipts/return_receipt_layout.h"

#include "common/money/number_format.h"
#include "common/text/byte_fields.h"
#include "common/text/gbk.h"
#include "terminal/printing/receipts/receipt_fields_p.h"

#include <QList>

namespace {

using namespace receipts;

constexpr int kNameFieldBytes = 18;
constexpr int kRawCentringWidth = 32;
constexpr int kDrawnCentringWidth = 30;
constexpr int kDrawnNameBytes = 30;

// Bytes 0x81 to 0xFE start a two-byte GBK character; any other byte is taken as one byte.
bool isLeadByte(char byte)
{
    const auto b = static_cast<unsigned char>(byte);
    return b >= 0x81 && b <= 0xFE;
}

// The longest run of whole characters of at most n bytes.
QByteArray wholeCharacters(const QByteArray &gbkText, int n)
{
    qsizetype end = 0;
    while (end < gbkText.size()) {
        const qsizetype next = end + (isLeadByte(gbkText[end]) ? 2 : 1);
        if (next > n)
            break;
        end = next;
    }
    return gbkText.left(end);
}

QString title(const ReturnReceiptTexts &t)
{
    return t.storeId + QStringLiteral("退货小票");
}

QByteArray rawItemLine(const ReceiptItem &item)
{
    // Quantity gets 2 bytes and the prices 6 each. field keeps a longer text whole, which pushes
    // the later columns right.
    return ReturnNameField(item.spname) + field(formatGeneral(item.sl), 2)
           + field(patterned(item.dj, u"0.0"), 6) + field(patterned(item.je, u"0.0"), 6);
}

QList<QByteArray> rawLines(const ReturnReceipt &r)
{
    const ReturnReceiptTexts &t = r.texts;
    QList<QByteArray> lines{
        " ",
        centred(title(t), kRawCentringWidth),
        bytes(u"操作员：  ") + PaddedRight(bytes(t.operatorCode), 10) + bytes(u" 机器号:")
            + PaddedRight(bytes(t.terminalNumber), 10),
        bytes(u"退货单号：") + PaddedRight(bytes(t.returnNumber), 20),
        bytes(u"日期: ") + printedDate(r.printedAt) + bytes(u"  时间: ") + printedTime(r.printedAt),
        kRawRule,
        bytes(u"商品名称        数量  单价  合计"),
        kRawRule,
    };
    for (const ReceiptItem &item : r.items)
        lines << rawItemLine(item);
    // The refund field is 16 bytes wide.
    lines << kRawRule << bytes(u"退款:") + field(patterned(lineTotal(r.items), u"0.00"), 16);
    return lines;
}

QList<QByteArray> drawnItemLines(int n, const ReceiptItem &item)
{
    const QString name = item.spname + QStringLiteral("-[") + item.unit + QStringLiteral("]");
    // The code takes 12 bytes and the amount 8 here, against 13 and 7 on the sales receipt.
    return {QByteArray::number(n) + '.' + bytes(name).left(kDrawnNameBytes),
            FitLeft(item.spcode, 12) + FitRight(formatGeneral(item.sl), 3)
                + FitRight(patterned(item.dj, u"0.0"), 6)
                + FitRight(patterned(item.je, u"0.0"), 8)};
}

// The lines from the operator's on, each drawn h + 3 below the one before.
QList<QByteArray> drawnBodyLines(const ReturnReceipt &r)
{
    const ReturnReceiptTexts &t = r.texts;
    QList<QByteArray> lines{
        bytes(u"操作员:") + PaddedRight(bytes(t.operatorCode), 9) + bytes(u" POS号:")
            + PaddedRight(bytes(t.terminalNumber), 6),
        bytes(u"退单号:") + PaddedRight(bytes(t.returnNumber), 20),
        bytes(u"日期:") + printedDate(r.printedAt) + bytes(u"  时间:") + printedTime(r.printedAt),
        kRawRule,
        bytes(u"名称        数量  单价    合计"),
        kRawRule,
    };
    int n = 0;
    for (const ReceiptItem &item : r.items)
        lines << drawnItemLines(++n, item);
    lines << kRawRule << bytes(u"退款: ") + FitRight(patterned(lineTotal(r.items), u"0.00"), 8);
    return lines;
}

}  // namespace

QByteArray ReturnNameField(const QString &spname)
{
    const QByteArray name = bytes(spname);
    // Example: 7 two-byte characters are 14 bytes, an even length, so all are kept and padded to
    // 18. "A" plus 10 two-byte characters is 21 bytes, an odd length, so the cut is at 17: "A" and
    // 8 characters. PaddedRight then adds one blank.
    const int kept = name.size() % 2 == 0 ? kNameFieldBytes : kNameFieldBytes - 1;
    return PaddedRight(wholeCharacters(name, kept), kNameFieldBytes);
}

QByteArray RawReturnReceipt(const ReturnReceipt &receipt)
{
    // A single CR LF follows the last line, with no extra feed.
    return rawLines(receipt).join(kLineEnd) + kLineEnd;
}

void DrawReturnReceipt(PrinterCanvas &canvas, const ReturnReceipt &receipt)
{
    canvas.setFont(kFontFamily, kFontSize);
    const int titleHeight = canvas.TextHeight(QStringLiteral("汉"));
    // An empty line at the top leaves the title titleHeight + 10 below 0.
    canvas.TextOut(0, 0, QString());
    int y = titleHeight + kTitleGap;
    // The title is centred in 30 bytes here, against 32 in the raw text.
    canvas.TextOut(0, y, gbk::decode(centred(title(receipt.texts), kDrawnCentringWidth)));

    canvas.setFontSize(kFontSize);
    const int step = canvas.TextHeight(QStringLiteral("汉")) + kLineGap;
    for (const QByteArray &line : drawnBodyLines(receipt)) {
        y += step;
        canvas.TextOut(0, y, gbk::decode(line));
    }
}
