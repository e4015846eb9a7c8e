#include "terminal/session/caption.h"

namespace {

// A window system refuses a title of megabytes; no support contact is longer than this.
constexpr qsizetype kContactLength = 64;

}  // namespace

QString composeMainCaption(const QString &qq, const QString &linktel)
{
    QString caption = QStringLiteral("Corvela零售平台 TILLMAX 管理软件 V4.53  ");
    if (!qq.isEmpty())
        caption += QStringLiteral("技术支持咨询 QQ :") + qq.left(kContactLength);
    if (!linktel.isEmpty())
        caption += QStringLiteral("  联系电话:") + linktel.left(kContactLength);
    return caption;
}
