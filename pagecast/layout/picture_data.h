#pragma once

#include <QImage>
#include <QString>

namespace pagecast {

// A picture as the designer stores it: hexadecimal of a length-prefixed graphic
// class name followed by the graphic's own stream. Null image when unreadable.
QImage decodePictureData(const QString &hex);

}  // namespace pagecast
