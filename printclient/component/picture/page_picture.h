#pragma once

#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace ticketprint {

struct PagePictureRequest {
    QString url;
    int x = 0, y = 0;      // printer pixels, not converted
    int debug = 0;         // 69473 shows the answer's headers
    QSize paperPixels;     // stored paper width/height already converted (both with horizontal dpi)
};

// The debug value that shows the answer's header text, captioned with the body's size.
constexpr int kShowAnswerHeaders = 69473;

using DebugBox = std::function<void(const QString &text, const QString &caption)>;

// Fetches the picture (GET with the two request headers), decides whether the body is still
// packed, unpacks it, and plays the metafile stretched into (x, y, paperPixels) on `painter`
// (null: drawing goes to no page, but fetch and checks still happen). Answers an empty string on
// success, including a status other than 200; otherwise the error message text.
QString drawPagePicture(QPainter *painter, const PagePictureRequest &request, const DebugBox &showDebugBox);

}  // namespace ticketprint
