#include "pagecast/layout/picture_data.h"

#include "pagecast/expr/report_error.h"
#include "pagecast/model/request_limits.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace pagecast {

namespace {

// The size is read from the graphic's header, so a picture past the limit of all a layout's
// pictures is refused before it is decoded.
QImage readImage(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > limits::kPicturePixels)
        throw ReportError(limits::kErrorKind, QStringLiteral("A picture of %1 x %2 pixels is past the limit of %3 pixels")
                                                  .arg(size.width())
                                                  .arg(size.height())
                                                  .arg(limits::kPicturePixels));
    return reader.read();
}

}  // namespace

QImage decodePictureData(const QString &hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    if (bytes.isEmpty())
        return {};
    const int nameLength = static_cast<unsigned char>(bytes.at(0));
    const QByteArray stream = bytes.mid(1 + nameLength);
    QImage image = readImage(stream);
    // Bitmaps carry a 32-bit size before their file image.
    if (image.isNull() && stream.size() > 4)
        image = readImage(stream.mid(4));
    return image;
}

}  // namespace pagecast
