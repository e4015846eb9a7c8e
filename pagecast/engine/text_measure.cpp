#include "pagecast/engine/text_measure.h"

#include <cmath>

namespace pagecast {

namespace {

bool isFullWidth(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x1100 && u <= 0x115F) || (u >= 0x2E80 && u <= 0xA4CF) || (u >= 0xAC00 && u <= 0xD7A3)
           || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFE30 && u <= 0xFE4F) || (u >= 0xFF00 && u <= 0xFF60)
           || (u >= 0xFFE0 && u <= 0xFFE6) || c.isSurrogate();
}

double charRatio(QChar c, bool bold)
{
    if (isFullWidth(c))
        return 1.0;
    const char16_t u = c.unicode();
    double ratio = 0.55;
    if (u == u' ' || u == u'.' || u == u',' || u == u':' || u == u';' || u == u'\'' || u == u'|' || u == u'!'
        || u == u'i' || u == u'l' || u == u'j')
        ratio = 0.28;
    else if (u >= u'A' && u <= u'Z')
        ratio = (u == u'M' || u == u'W') ? 0.85 : 0.66;
    else if (u == u'm' || u == u'w')
        ratio = 0.8;
    else if (u == u'f' || u == u't' || u == u'r' || u == u'(' || u == u')' || u == u'-')
        ratio = 0.36;
    return bold ? ratio * 1.07 : ratio;
}

bool breaksAfter(QChar c) { return c.isSpace() || isFullWidth(c) || c == u'-'; }

}  // namespace

double estimatedTextWidth(QStringView text, const FontSpec &font)
{
    double width = 0;
    for (const QChar c : text)
        width += charRatio(c, font.bold) * font.heightPx;
    return width;
}

double lineHeight(const FontSpec &font, double lineSpacing)
{
    return std::ceil(font.heightPx * 1.15) + lineSpacing;
}

QStringList breakLines(const QString &text, const FontSpec &font, double width, bool wordWrap)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList paragraphs = normalised.split(u'\n');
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
                const double w = charRatio(paragraph.at(end), font.bold) * font.heightPx;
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
