/*
 * Turns one layout band into page items. Each visible, printable memo gets its text from cached
 * literal and expression parts, evaluated against the report context, formatted and broken into
 * lines; lines, shapes and pictures become drawn items as they are. While render runs, the
 * aggregates are told which band is current. Texts of memos that suppress repeats go into
 * rendered_, and commitShown moves them into lastShown_ once the band is placed, so a memo is
 * blanked only against what actually reached a page. The bytes of a band's items are summed
 * against the page limit as the items are made.
 */
#include "pagecast/engine/band_renderer.h"

#include "pagecast/engine/page_budget.h"
#include "pagecast/engine/text_measure.h"
#include "pagecast/expr/chinese_amount.h"
#include "pagecast/expr/text_limit.h"

namespace pagecast {

namespace {

// The line count times the font's line step, plus the gap above and below: 3 lines at a 14 px step
// with gapY 2 need 46.
double textHeight(const TextItem &item, double gapY)
{
    return static_cast<double>(item.lines.size()) * lineHeight(item.font, item.lineSpacingPx) + 2 * gapY;
}

// The amount object reads its whole text as one number.
QString chineseAmountText(const QString &text)
{
    // Thousands commas are dropped so "1,234.5" reads as 1234.5; text that still does not parse is
    // returned unchanged.
    QString digits = text.trimmed();
    digits.remove(u',');
    bool ok = false;
    const double amount = digits.toDouble(&ok);
    return ok ? chineseAmount(amount) : text;
}

}  // namespace

Value BandRenderer::partValue(Parts &parts, std::size_t index)
{
    // An empty slot is filled from the context's parse cache and kept here, so later renders of
    // the memo skip even that lookup.
    Expression &parsed = parts.parsed[index];
    if (!parsed)
        parsed = context_.parsed(parts.parts[index].text);
    return evaluate(*parsed, context_);
}

QString BandRenderer::memoText(const MemoObject &memo)
{
    if (!memo.allowExpressions)
        return memo.text;
    // Parts are keyed by the memo's address, so the layout objects must stay where they are while
    // this renderer is used; literal parts keep an unused empty slot.
    auto found = parts_.find(&memo);
    if (found == parts_.end()) {
        std::vector<MemoPart> parts = splitMemoText(memo.text, memo.openDelimiter, memo.closeDelimiter);
        const std::size_t count = parts.size();
        found = parts_.insert(&memo, {std::move(parts), std::vector<Expression>(count)});
    }
    Parts &cached = *found;
    const std::vector<MemoPart> &parts = cached.parts;
    // A memo that is a single expression gets the raw number in words, skipping its display
    // format; any other memo has its assembled text reparsed below.
    if (memo.chineseAmount && parts.size() == 1 && parts.front().isExpression)
        return chineseAmount(toNumber(partValue(cached, 0)));
    QString text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const MemoPart &part = parts[i];
        const QString piece = part.isExpression ? displayText(partValue(cached, i), memo.format, memo.hideZeros) : part.text;
        // The running length is checked before each append, so requireTextLength is reached only
        // once the text would pass limits::kTextCharacters.
        if (const qint64 length = text.size() + piece.size(); length > limits::kTextCharacters)
            requireTextLength(length, QString(QStringLiteral("Text of ") + memo.name));
        text += piece;
    }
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
    // Lines are broken to the width inside the horizontal gaps; empty text gives no lines, so its
    // height is just the two vertical gaps.
    item.lines = text.isEmpty() ? QStringList() : breakLines(text, memo.font, memo.rect.width() - 2 * memo.gapX, memo.wordWrap);
    return item;
}

void BandRenderer::commitShown()
{
    // Only memos of the last render are overwritten; others keep the text they last showed.
    for (auto it = rendered_.cbegin(); it != rendered_.cend(); ++it)
        lastShown_.insert(it.key(), it.value());
    rendered_.clear();
}

RenderedBand BandRenderer::measure(const Band &band)
{
    // A stretched band's height depends on its texts, so it is fully rendered.
    if (band.stretched)
        return render(band);
    // Texts left from an earlier render are dropped, so a commitShown after this commits nothing.
    rendered_.clear();
    return {band.height, {}};
}

RenderedBand BandRenderer::render(const Band &band)
{
    // Aggregate calls inside memo expressions read the current band; it is cleared again before
    // returning.
    aggregates_.setCurrentBand(&band);
    rendered_.clear();
    RenderedBand rendered;
    rendered.height = band.height;
    std::vector<std::size_t> fullHeight;  // memos that take the band's final height
    std::int64_t bytes = 0;
    // Checked after every item, so a band that outgrows the page limit is refused before all its
    // items exist.
    const auto keep = [&](PageItem item) {
        bytes += PageBudget::drawnBytes(item);
        PageBudget::requireBandFits(bytes, band.name);
        rendered.items.push_back(std::move(item));
    };
    for (const LayoutObject &object : band.objects) {
        if (const auto *memo = std::get_if<MemoObject>(&object)) {
            if (!memo->visible || !memo->printable)
                continue;
            QString text = memoText(*memo);
            if (memo->suppressRepeated) {
                // The unblanked text is recorded, so the next comparison is against the real
                // value, not an empty one.
                rendered_.insert(memo, text);
                if (lastShown_.value(memo) == text)
                    text.clear();
            }
            TextItem item = textItem(*memo, text);
            if (band.stretched && memo->stretch != MemoObject::Stretch::None) {
                // A stretching memo grows to fit its lines but never below its designed height.
                item.rect.setHeight(std::max(item.rect.height(), textHeight(item, memo->gapY)));
                if (memo->stretch == MemoObject::Stretch::MaxHeight)
                    fullHeight.push_back(rendered.items.size());
            }
            // Only memos in a stretched band push its height, down to their lowest bottom; lines,
            // shapes and pictures never do.
            rendered.height = std::max(rendered.height, band.stretched ? item.rect.bottom() : 0.0);
            keep(std::move(item));
        } else if (const auto *line = std::get_if<LineObject>(&object)) {
            if (!line->visible || !line->printable)
                continue;
            LineItem item;
            const QRectF r = line->rect;
            item.from = r.topLeft();
            // A diagonal line or a rect with both sizes runs to the bottom-right corner; zero
            // width draws a vertical line, otherwise a horizontal one along the top: rect (10,5)
            // 0×30 gives (10,5) to (10,35).
            item.to = (line->diagonal || (r.width() != 0 && r.height() != 0)) ? r.bottomRight()
                      : r.width() == 0                                        ? QPointF(r.left(), r.bottom())
                                                                              : QPointF(r.right(), r.top());
            item.color = line->color;
            item.width = line->width;
            keep(item);
        } else if (const auto *shape = std::get_if<ShapeObject>(&object)) {
            if (!shape->visible || !shape->printable)
                continue;
            keep(ShapeItem{shape->rect, shape->kind, shape->penColor, shape->penWidth, shape->fill});
        } else if (const auto *picture = std::get_if<PictureObject>(&object)) {
            if (!picture->visible || !picture->printable)
                continue;
            keep(PictureItem{picture->rect, picture->image, picture->frame});
        }
    }
    // MaxHeight memos are extended only here, once every object has settled the band's final
    // height.
    for (const std::size_t index : fullHeight) {
        QRectF &rect = std::get<TextItem>(rendered.items[index]).rect;
        rect.setBottom(rendered.height);
    }
    aggregates_.setCurrentBand(nullptr);
    return rendered;
}

}  // namespace pagecast
