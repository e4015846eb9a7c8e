#include "terminal/session/window_fonts.h"

QFont windowFont(const QString &family, int pixels, bool bold)
{
    // The face alone: a second family in the list would be taken before the stand-in that the
    // font rules give for the first.
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}
