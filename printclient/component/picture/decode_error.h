#pragma once

#include <QString>

// The texts a broken picture ends `dg` with; the byte offset lets a shop find the record.
namespace ticketprint::gdi {

inline QString malformedHeader()
{
    return QStringLiteral("metafile header is malformed");
}

inline QString truncatedMetafile()
{
    return QStringLiteral("metafile is truncated");
}

inline QString malformedRecord(qint64 offset)
{
    return QStringLiteral("metafile record at byte %1 is malformed").arg(offset);
}

}  // namespace ticketprint::gdi
