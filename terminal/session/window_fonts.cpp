#include "terminal/session/window_fonts.h"

#include <QStringList>

QFont windowFont(const QString &family, int pixels, bool bold)
{
    QFont font;
    // A face this machine lacks is passed over for a text face: left to fontconfig, "Impact"
    // comes out as a face of symbols, and every amount in it unreadable.
    font.setFamilies({family, QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
