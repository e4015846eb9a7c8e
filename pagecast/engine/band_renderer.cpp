#include "pagecast/engine/band_renderer.h"

#include "pagecast/engine/memo_text.h"
#include "pagecast/engine/text_measure.h"
#include "pagecast/expr/chinese_amount.h"

namespace pagecast {

namespace {

double textHeight(const TextItem &item, double gapY)
{
    return static_cast<double>(item.lines.size()) * lineHeight(item.font, item.lineSpacingPx) + 2 * gapY;
}

// The amount object reads its whole text as one number.
QString chineseAmountText(const QString &text)
{
    QString digits = text.trimmed();
    digits.remove(u',');
    bool ok = false;
    const double amount = digits.toDouble(&ok);
    return ok ? chineseAmount(amount) : text;
}

}  // namespace

QString BandRenderer::memoText(const MemoObject &memo)
{
    if (!memo.allowExpressions)
        return memo.text;
    const std::vector<MemoPart> parts = splitMemoText(memo.text, memo.openDelimiter, memo.closeDelimiter);
    if (memo.chineseAmount && parts.size() == 1 && parts.front().isExpression)
        return chineseAmount(toNumber(context_.evaluateText(parts.front().text)));
    QString text;
    for (const MemoPart &part : parts)
        text += part.isExpression ? displayText(context_.evaluateText(part.text), memo.format, memo.hideZeros) : part.text;
    return memo.chineseAmount ? chineseAmountText(text) : text;
}

TextItem BandRenderer::textItem(const MemoObject &memo, const QString &text) const
{
    TextItem item;
    item.rect = memo.rect;
    item.font = memo.font;
    item.hAlign = memo.hAlign;
    item.vAlign = memo.vAlign;
    item.lineSpacingPx = memo.lineSpacing;
    item.gapXPx = memo.gapX;
    item.gapYPx = memo.gapY;
    item.frame = memo.frame;
    item.fill = memo.fill;
    item.cellText = text;
    item.lines = text.isEmpty() ? QStringList() : breakLines(text, memo.font, memo.rect.width() - 2 * memo.gapX, memo.wordWrap);
    return item;
}

void BandRenderer::commitShown()
{
    for (auto it = rendered_.cbegin(); it != rendered_.cend(); ++it)
        lastShown_.insert(it.key(), it.value());
    rendered_.clear();
}

RenderedBand BandRenderer::render(const Band &band)
{
    aggregates_.setCurrentBand(&band);
    rendered_.clear();
    RenderedBand rendered;
    rendered.height = band.height;
    std::vector<std::size_t> fullHeight;  // memos that take the band's final height
    for (const LayoutObject &object : band.objects) {
        if (const auto *memo = std::get_if<MemoObject>(&object)) {
            if (!memo->visible || !memo->printable)
                continue;
            QString text = memoText(*memo);
            if (memo->suppressRepeated) {
                rendered_.insert(memo, text);
                if (lastShown_.value(memo) == text)
                    text.clear();
            }
            TextItem item = textItem(*memo, text);
            if (band.stretched && memo->stretch != MemoObject::Stretch::None) {
                item.rect.setHeight(std::max(item.rect.height(), textHeight(item, memo->gapY)));
                if (memo->stretch == MemoObject::Stretch::MaxHeight)
                    fullHeight.push_back(rendered.items.size());
            }
            rendered.height = std::max(rendered.height, band.stretched ? item.rect.bottom() : 0.0);
            rendered.items.emplace_back(std::move(item));
        } else if (const auto *line = std::get_if<LineObject>(&object)) {
            if (!line->visible || !line->printable)
                continue;
            LineItem item;
            const QRectF r = line->rect;
            item.from = r.topLeft();
            item.to = (line->diagonal || (r.width() != 0 && r.height() != 0)) ? r.bottomRight()
                      : r.width() == 0                                        ? QPointF(r.left(), r.bottom())
                                                                              : QPointF(r.right(), r.top());
            item.color = line->color;
            item.width = line->width;
            rendered.items.emplace_back(item);
        } else if (const auto *shape = std::get_if<ShapeObject>(&object)) {
            if (!shape->visible || !shape->printable)
                continue;
            rendered.items.emplace_back(ShapeItem{shape->rect, shape->kind, shape->penColor, shape->penWidth, shape->fill});
        } else if (const auto *picture = std::get_if<PictureObject>(&object)) {
            if (!picture->visible || !picture->printable)
                continue;
            rendered.items.emplace_back(PictureItem{picture->rect, picture->image, picture->frame});
        }
    }
    for (const std::size_t index : fullHeight) {
        QRectF &rect = std::get<TextItem>(rendered.items[index]).rect;
        rect.setBottom(rendered.height);
    }
    aggregates_.setCurrentBand(nullptr);
    return rendered;
}

}  // namespace pagecast
