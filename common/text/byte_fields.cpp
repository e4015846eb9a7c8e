/*
 * Shapes text into fixed-width receipt fields whose width is counted in GBK bytes. The fitting
 * helpers encode first and keep only the tail, so a text that is too long loses its start. The
 * padding helpers take bytes that are already encoded and never cut them.
 */
#include "common/text/byte_fields.h"

#include "common/text/gbk.h"

namespace {

QByteArray lastBytes(const QString &text, int n)
{
    const QByteArray bytes = gbk::encode(text);
    return bytes.size() > n ? bytes.right(n) : bytes;
}

}  // namespace

QByteArray FitLeft(const QString &text, int n)
{
    const QByteArray tail = lastBytes(text, n);
    return tail + QByteArray(n - tail.size(), ' ');
}

QByteArray FitRight(const QString &text, int n)
{
    const QByteArray tail = lastBytes(text, n);
    return QByteArray(n - tail.size(), ' ') + tail;
}

// QString::number drops leading zeros and a plus sign, so "007" with n 2 gives "7" and then "07";
// the whole pad is prepended each round, so a longer pad may pass n.
std::optional<QString> PadNumber(const QString &pad, const QString &digits, int n)
{
    bool ok = false;
    const qint64 value = digits.trimmed().toLongLong(&ok);
    if (!ok || pad.isEmpty())
        return std::nullopt;
    QString result = QString::number(value);
    while (gbk::encode(result).size() < n)
        result.prepend(pad);
    return result;
}


QByteArray Centred(QByteArrayView gbkText, int width)
{
    // Integer division rounds the room down: 13 bytes in a width of 32 leave 19, so 9 blanks.
    const qsizetype blanks = gbkText.size() < width ? (width - gbkText.size()) / 2 : 0;
    return QByteArray(blanks, ' ') + gbkText.toByteArray();
}

QByteArray PaddedRight(QByteArrayView gbkText, int width)
{
    const qsizetype blanks = gbkText.size() < width ? width - gbkText.size() : 0;
    return gbkText.toByteArray() + QByteArray(blanks, ' ');
}

QByteArray PaddedLeft(QByteArrayView gbkText, int width)
{
    const qsizetype blanks = gbkText.size() < width ? width - gbkText.size() : 0;
    return QByteArray(blanks, ' ') + gbkText.toByteArray();
}
