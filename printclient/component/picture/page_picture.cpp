#include "printclient/component/picture/page_picture.h"

#include "printclient/component/picture/http_get.h"
#include "printclient/component/picture/metafile_player.h"
#include "printclient/component/picture/packed_body.h"

#include "common/pagefile/page_file.h"

#include <QRect>

namespace ticketprint {

namespace {

constexpr long kStatusOk = 200;

// Our HTTP layer never undoes a content coding, so a body that starts as a packed page file is
// still packed whatever its headers say; one the headers call packed must really be one.
pagefile::ReadResult pictureBytes(const HttpAnswer &answer)
{
    const bool packed = pagefile::isCompressed(answer.body);
    if (bodyStillPacked(answer.headerText, answer.body.size()) && !packed)
        return {{}, pagefile::ReadError::CorruptData};
    return packed ? pagefile::read(answer.body) : pagefile::ReadResult{answer.body, pagefile::ReadError::None};
}

}  // namespace

QString drawPagePicture(QPainter *painter, const PagePictureRequest &request, const DebugBox &showDebugBox)
{
    const HttpAnswer answer = httpGet(request.url);
    if (!answer.error.isEmpty())
        return answer.error;
    if (answer.status != kStatusOk)
        return {};
    if (request.debug == kShowAnswerHeaders && showDebugBox)
        showDebugBox(QString::fromUtf8(answer.headerText), QString::number(answer.body.size()));

    const pagefile::ReadResult picture = pictureBytes(answer);
    if (!picture.ok())
        return pagefile::describe(picture.error);
    return playMetafile(painter, picture.data, QRect(QPoint(request.x, request.y), request.paperPixels));
}

}  // namespace ticketprint
