/*
 * Breaks text into lines using fixed per-character advances taken from the font height, with no
 * window system. A character counts as full-width when GBK writes it in two bytes; the band
 * renderer uses these lines and the line step for text heights.
 */
#include "pagecast/engine/text_measure.h"

#include "common/text/gbk.h"
#include "pagecast/model/text_metrics.h"

namespace pagecast {

namespace {

bool isFullWidth(QChar c)
{
    return gbk::characterBytes(QStringView(&c, 1)) == 2;
}

double charWidth(QChar c, const FontSpec &font)
{
    return characterAdvance(QStringView(&c, 1), font.heightPx);
}

// A line may break after a blank, a full-width character or a hyphen.
bool breaksAfter(QChar c) { return c.isSpace() || isFullWidth(c) || c == u'-'; }

}  // namespace

double estimatedTextWidth(QStringView text, const FontSpec &font)
{
    return textWidth(text, font.heightPx);
}

double lineHeight(const FontSpec &font, double lineSpacing)
{
    return lineStep(font.heightPx, lineSpacing);
}

QStringList breakLines(const QString &text, const FontSpec &font, double width, bool wordWrap)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList paragraphs = normalised.split(u'\n');
    // Without wrapping or a usable width, only CR LF and LF split lines.
    if (!wordWrap || width <= 0)
        return paragraphs;
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        qsizetype start = 0;
        while (true) {
            double used = 0;
            qsizetype end = start;
            qsizetype lastBreak = -1;
            while (end < paragraph.size()) {
                const double w = charWidth(paragraph.at(end), font);
                // At least one character goes on each line, even one wider than the width, so the
                // scan always advances.
                if (used + w > width && end > start)
                    break;
                used += w;
                if (breaksAfter(paragraph.at(end)))
                    lastBreak = end + 1;
                ++end;
            }
            if (end >= paragraph.size()) {
                lines << paragraph.mid(start);
                break;
            }
            // Break after the last blank or full-width character, else mid-word.
            const qsizetype cut = (lastBreak > start && !isFullWidth(paragraph.at(end))) ? lastBreak : end;
            QString line = paragraph.mid(start, cut - start);
            // Trailing blanks are dropped and the next line's leading blanks skipped; a paragraph
            // that ends in blanks after a break adds no empty line.
            while (line.endsWith(u' '))
                line.chop(1);
            lines << line;
            start = cut;
            while (start < paragraph.size() && paragraph.at(start) == u' ')
                ++start;
            if (start >= paragraph.size())
                break;
        }
    }
    return lines;
}

}  // namespace pagecast
