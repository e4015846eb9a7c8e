/*
 * Builds a sales receipt twice from one SaleReceipt: as CR LF-joined GBK lines for a text-mode
 * printer, and as lines drawn on a printer canvas. Both renderings share the item lines, the total
 * and the foot. They differ in rules, spacing and how amounts fit their fields: field keeps a long
 * text whole, while FitRight keeps its last bytes. The drawn rendering decodes each byte line back
 * to text before TextOut, so byte padding survives as blanks.
 */
#include "terminal/printing/receipts/receipt_layout.h"

#include "common/money/number_format.h"
#include "common/text/byte_fields.h"
#include "common/text/gbk.h"
#include "terminal/printing/receipts/receipt_fields_p.h"

#include <QList>

namespace {

using namespace receipts;

constexpr int kCentringWidth = 30;
constexpr int kNameBytes = 30;
constexpr int kBitmapX = 30;

// Both renderings centre the store id and the title in 30 bytes.
QByteArray centred(const QString &text)
{
    return receipts::centred(text, kCentringWidth);
}

// Address, telephone and closing text end both renderings.
QList<QByteArray> footLines(const SaleReceiptTexts &t)
{
    return {bytes(u"地址:") + bytes(t.address), bytes(u"电话:") + bytes(t.telephone),
            bytes(t.closingText)};
}

QList<QByteArray> itemLines(const std::vector<ReceiptItem> &items)
{
    QList<QByteArray> lines;
    // Numbering starts at 1. Two items give four lines: 1.name, figures, 2.name, figures.
    int n = 0;
    for (const ReceiptItem &item : items)
        lines << ItemNameLine(++n, item) << ItemFiguresLine(item);
    return lines;
}

QList<QByteArray> rawLines(const SaleReceipt &r)
{
    const SaleReceiptTexts &t = r.texts;
    const ReceiptPayment &p = r.sale.payment;
    QList<QByteArray> lines{
        centred(t.storeId),
        centred(QStringLiteral("销售小票")),
        bytes(u"操作员:") + PaddedRight(bytes(t.operatorId), 9) + bytes(u"  POS号:")
            + PaddedRight(bytes(t.terminalNumber), 6),
        bytes(u"单  号:") + PaddedRight(bytes(t.saleNumber), 20),
        bytes(u"日  期:") + printedDate(r.printedAt) + bytes(u"  时间:") + printedTime(r.printedAt),
        kRawRule,
        bytes(u"名称         数量   单价    合计"),
        kRawRule,
    };
    lines << itemLines(r.sale.items);
    // The total is the rows' je sum, not a payment amount; the discount beside it is the payment's
    // zkje.
    lines << kRawRule
          << bytes(u"合计:") + field(patterned(lineTotal(r.sale.items), u"0.0"), 8)
                 + bytes(u"    让利:") + field(patterned(p.zkje, u"0.0"), 8);
    // The member line appears only for member sales, and its discount prints two decimals where
    // the other amounts print one.
    if (r.memberSale)
        lines << bytes(u"会员:") + field(p.hyid, 11) + bytes(u" 优惠:")
                     + field(patterned(p.hyyh, u"0.00"), 8);
    lines << bytes(u"实收:") + field(patterned(p.zfje, u"0.0"), 8) + bytes(u"    找零:")
                 + field(patterned(p.zl, u"0.0"), 8);
    lines << footLines(t);
    return lines;
}

// The lines from the operator's on, each drawn h + 3 below the one before.
QList<QByteArray> drawnBodyLines(const SaleReceipt &r)
{
    const SaleReceiptTexts &t = r.texts;
    const ReceiptPayment &p = r.sale.payment;
    const QByteArray rule = bytes(u"┉┉┉┉┉┅┉┉┉┉┉┉┉┅┉┉");
    QList<QByteArray> lines{
        bytes(u"操作员:") + PaddedRight(bytes(t.operatorId), 9) + bytes(u"POS号:")
            + PaddedRight(bytes(t.terminalNumber), 6),
        bytes(u"单  号:") + PaddedRight(bytes(t.saleNumber), 20),
        bytes(u"日期:") + printedDate(r.printedAt) + bytes(u"  时间:") + printedTime(r.printedAt),
        rule,
        bytes(u"名称        数量  单价  合计"),
        rule,
    };
    lines << itemLines(r.sale.items);
    // An overrunning amount keeps its last bytes here: "12345.6" in a 6-byte field prints
    // "2345.6", whereas the raw line prints it whole.
    lines << rule
          << bytes(u"合计:") + FitRight(patterned(lineTotal(r.sale.items), u"0.0"), 8)
                 + bytes(u"     让利:") + FitRight(patterned(p.zkje, u"0.0"), 6);
    if (r.memberSale)
        lines << bytes(u"会员:") + FitRight(p.hyid, 11) + bytes(u" 优惠:")
                     + FitRight(patterned(p.hyyh, u"0.0"), 8);
    lines << bytes(u"实收:") + FitRight(patterned(p.zfje, u"0.0"), 8) + bytes(u"     找零:")
                 + FitRight(patterned(p.zl, u"0.0"), 6);
    lines << footLines(t);
    return lines;
}

}  // namespace

QByteArray ItemNameLine(int n, const ReceiptItem &item)
{
    // The name reads as name-[unit], and a positive line discount is appended before the cut, so a
    // long name can push the discount out.
    QString name = item.spname + QStringLiteral("-[") + item.unit + QStringLiteral("]");
    if (item.zkje > 0)
        name += QStringLiteral("(让利") + patterned(item.zkje, u"0.0") + QStringLiteral(")");
    // The number and dot are not counted in the 30 bytes: item 1 yields up to 32 bytes, item 10 up
    // to 33.
    return QByteArray::number(n) + '.' + bytes(name).left(kNameBytes);
}

QByteArray ItemFiguresLine(const ReceiptItem &item)
{
    return FitLeft(item.spcode, 13) + FitRight(formatGeneral(item.sl), 3)
           + FitRight(patterned(item.dj, u"0.0"), 6) + FitRight(patterned(item.je, u"0.0"), 7);
}

QByteArray RawSaleReceipt(const SaleReceipt &receipt)
{
    // For lines a and b this yields a CR LF b CR LF CR LF CR LF.
    return rawLines(receipt).join(kLineEnd) + kLineEnd + kLineEnd + kLineEnd;
}

void DrawSaleReceipt(PrinterCanvas &canvas, const SaleReceipt &receipt,
                     const ReceiptBitmaps &bitmaps)
{
    // With a top bitmap, the text starts its pixel height down; without one, it starts at 0.
    int top = 0;
    if (!bitmaps.top.isNull()) {
        canvas.Draw(kBitmapX, 0, bitmaps.top);
        top = bitmaps.top.height();
    }
    canvas.setFont(kFontFamily, kFontSize);
    const int titleHeight = canvas.TextHeight(QStringLiteral("汉"));
    canvas.TextOut(0, top, gbk::decode(centred(receipt.texts.storeId)));
    int y = top + titleHeight + kTitleGap;
    canvas.TextOut(0, y, gbk::decode(centred(QStringLiteral("销售小票"))));

    canvas.setFontSize(kFontSize);
    // Each body line sits h + 3 below the one before. With h = 20, the lines fall at y + 23, y +
    // 46, and so on.
    const int step = canvas.TextHeight(QStringLiteral("汉")) + kLineGap;
    for (const QByteArray &line : drawnBodyLines(receipt)) {
        y += step;
        canvas.TextOut(0, y, gbk::decode(line));
    }
    if (!bitmaps.bottom.isNull())
        canvas.Draw(kBitmapX, y + step, bitmaps.bottom);
}
