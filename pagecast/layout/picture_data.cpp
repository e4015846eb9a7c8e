#include "pagecast/layout/picture_data.h"

#include <QByteArray>

namespace pagecast {

QImage decodePictureData(const QString &hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    if (bytes.isEmpty())
        return {};
    const int nameLength = static_cast<unsigned char>(bytes.at(0));
    const QByteArray stream = bytes.mid(1 + nameLength);
    QImage image = QImage::fromData(stream);
    // Bitmaps carry a 32-bit size before their file image.
    if (image.isNull() && stream.size() > 4)
        image = QImage::fromData(stream.mid(4));
    return image;
}

}  // namespace pagecast
