#include "pagecast/export/text_advance.h"

#include "common/text/gbk.h"

#include <numeric>

namespace pagecast {

// Gives each UTF-16 unit a width: the unit that starts a character gets the full or half em, and
// the low half of a surrogate pair gets 0, so the widths still sum to the text's width.
std::vector<double> textAdvances(QStringView text, double emHeight)
{
    std::vector<double> advances(size_t(text.size()), 0.0);
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        // Units below 0x80 are always half width and are not encoded; 合 encodes to two GBK bytes
        // and gets the full emHeight, while a character GBK cannot encode in two bytes gets half.
        const bool wide = text[i].unicode() >= 0x80 && gbk::encode(text.mid(i, units)).size() == 2;
        advances[size_t(i)] = wide ? emHeight : emHeight / 2;
        i += units;
    }
    return advances;
}

double textWidth(QStringView text, double emHeight)
{
    const std::vector<double> advances = textAdvances(text, emHeight);
    return std::accumulate(advances.begin(), advances.end(), 0.0);
}

}  // namespace pagecast
