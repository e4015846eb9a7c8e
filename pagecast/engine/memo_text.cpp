/*
 * Cuts a memo's text into literal pieces and the expressions between its delimiters, and formats
 * each evaluated value for showing. The band renderer splits a memo once and applies displayText
 * to every expression part.
 */
#include "pagecast/engine/memo_text.h"

#include "pagecast/expr/layout_formats.h"

namespace pagecast {

std::vector<MemoPart> splitMemoText(const QString &text, const QString &open, const QString &close)
{
    std::vector<MemoPart> parts;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        // Characters are copied into the current literal until an opening delimiter starts here.
        if (!QStringView(text).mid(i).startsWith(open)) {
            literal += text.at(i++);
            continue;
        }
        // Find the matching close delimiter, skipping quoted text and nested pairs.
        qsizetype j = i + open.size();
        // Opens nest only when they differ from the close; with equal delimiters each later one
        // closes. Delimiters between single quotes are ignored, so in "[Copy('a]b',1,1)]" the
        // quoted ] does not end the expression.
        int depth = 1;
        bool inQuote = false;
        while (j < text.size()) {
            if (text.at(j) == u'\'') {
                inQuote = !inQuote;
            } else if (!inQuote && QStringView(text).mid(j).startsWith(close) && --depth == 0) {
                break;
            } else if (!inQuote && QStringView(text).mid(j).startsWith(open) && open != close) {
                ++depth;
            }
            ++j;
        }
        const QString inner = text.mid(i + open.size(), j - i - open.size());
        // An unclosed or blank pair stays literal: "[abc" is copied to the end and ends the scan,
        // "[ ]" stays as written.
        if (j >= text.size() || inner.trimmed().isEmpty()) {
            literal += text.mid(i, std::min(j + close.size(), text.size()) - i);
            i = j + close.size();
            continue;
        }
        // A literal is flushed only before an expression, so text around skipped delimiters joins
        // one part.
        if (!literal.isEmpty())
            parts.push_back({false, literal});
        literal.clear();
        parts.push_back({true, inner});
        i = j + close.size();
    }
    if (!literal.isEmpty())
        parts.push_back({false, literal});
    return parts;
}

QString displayText(const Value &value, const DisplayFormat &format, bool hideZeros)
{
    // Null shows empty; with hideZeros a numeric zero does too.
    if (isNull(value))
        return {};
    if (hideZeros && isNumber(value) && toNumber(value) == 0)
        return {};
    QString shown;
    switch (format.kind) {
    case DisplayFormat::Kind::Numeric:
        if (isNumber(value) || isNull(value)) {
            const double number = toNumber(value);
            // A format with % goes through formatText; any other is a picture for formatFloat.
            shown = format.formatText.contains(u'%') ? formatText(format.formatText, {Value(number)})
                                                     : formatFloat(format.formatText, number);
            if (!format.decimalSeparator.isEmpty() && format.decimalSeparator != u".")
                shown.replace(u'.', format.decimalSeparator);
            return shown;
        }
        break;
    case DisplayFormat::Kind::DateTime:
        // Dates and texts are converted; a text that fails conversion shows unchanged.
        if (isDateTime(value) || isText(value)) {
            try {
                return formatDateTime(format.formatText, toDateTime(value));
            } catch (const std::exception &) {
                return toText(value);  // a text that is no date shows as it is
            }
        }
        break;
    case DisplayFormat::Kind::Boolean:
        if (std::holds_alternative<bool>(value)) {
            const QStringList names = format.formatText.split(u',');
            // The format names false then true, "No,Yes"; without exactly two names the value
            // falls through to toText.
            if (names.size() == 2)
                return names.at(std::get<bool>(value) ? 1 : 0);
        }
        break;
    case DisplayFormat::Kind::Text:
        break;
    }
    // The Text kind and any value that does not suit its format end here.
    return toText(value);
}

}  // namespace pagecast
