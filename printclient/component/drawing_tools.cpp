#include "printclient/component/drawing_tools.h"

namespace ticketprint {

namespace {

enum FontStyleCode { kBold = 0, kItalic = 1, kUnderline = 2, kStrikeOut = 3 };

}  // namespace

QFont FontSetting::font() const
{
    QFont font(family);
    font.setPointSize(pointSize);
    switch (styleCode & 0xFF) {
    case kBold:
        font.setBold(true);
        break;
    case kItalic:
        font.setItalic(true);
        break;
    case kUnderline:
        font.setUnderline(true);
        break;
    case kStrikeOut:
        font.setStrikeOut(true);
        break;
    default:
        break;
    }
    return font;
}

Qt::PenStyle penStyle(int code)
{
    switch (code & 0xFF) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    // 6 keeps a closed figure's stroke inside its frame; the component strokes only lines,
    // where that is plain solid. Codes beyond 6 have no meaning and draw solid too.
    default:
        return Qt::SolidLine;
    }
}

QPen PenSetting::pen() const
{
    // Width 0 is the thinnest line the printer draws. Wide lines end and join round, as the
    // printer's own wide pens do.
    return QPen(QBrush(Qt::black), width, penStyle(styleCode), Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace ticketprint
