#pragma once

#include <QByteArrayView>
#include <QRect>
#include <QString>

class QPainter;

namespace ticketprint {

// Plays an enhanced metafile, or a placeable Windows metafile, stretched from its frame into
// `target`. The whole picture is checked before anything is drawn: a broken one answers its
// error text and draws nothing. With no painter or an empty target it is only checked.
QString playMetafile(QPainter *painter, QByteArrayView data, const QRect &target);

}  // namespace ticketprint
