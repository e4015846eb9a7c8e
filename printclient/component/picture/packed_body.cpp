/*
 * Reads header values from raw header text and applies the rule for when a body still counts as a
 * gzip-packed page file.
 */
#include "printclient/component/picture/packed_body.h"

#include <QList>

namespace ticketprint {

QByteArray headerValue(QByteArrayView headerText, QByteArrayView name)
{
    // The lines keep their trailing '\r', which trimmed removes from the value.
    for (const QByteArrayView line : QByteArrayView(headerText).toByteArray().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.first(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.sliced(colon + 1).trimmed().toByteArray();
    }
    return {};
}

bool bodyStillPacked(QByteArrayView headerText, qint64 bodySize)
{
    const QByteArray lower = headerText.toByteArray().toLower();
    if (!lower.contains("content-encoding") || !lower.contains("server:"))
        return false;
    if (!headerValue(headerText, "Content-Encoding").toLower().contains("gzip"))
        return false;
    bool isNumber = false;
    const qint64 announced = headerValue(headerText, "Content-Length").toLongLong(&isNumber);
    // With "Content-Length: 500", a 480-byte body counts as packed; when that header is missing,
    // only a body of 0 or 1 byte does.
    return bodySize <= (isNumber ? announced : 1);
}

}  // namespace ticketprint
