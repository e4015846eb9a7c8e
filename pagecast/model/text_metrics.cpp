/*
 * Estimates text widths without a font from each character's GBK byte count. textAdvances stores
 * each character's advance at the index of its first code unit and 0 at the second unit of a
 * surrogate pair, so the vector lines up with string indices and sums to textWidth.
 */
#include "pagecast/model/text_metrics.h"

#include "common/text/gbk.h"

#include <cmath>
#include <numeric>

namespace pagecast {

double characterAdvance(QStringView character, double emHeight)
{
    return gbk::characterBytes(character) == 2 ? emHeight : emHeight / 2;
}

std::vector<double> textAdvances(QStringView text, double emHeight)
{
    std::vector<double> advances(size_t(text.size()), 0.0);
    qsizetype i = 0;
    while (i < text.size()) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        advances[size_t(i)] = characterAdvance(text.mid(i, units), emHeight);
        i += units;
    }
    return advances;
}

double textWidth(QStringView text, double emHeight)
{
    const std::vector<double> advances = textAdvances(text, emHeight);
    return std::accumulate(advances.begin(), advances.end(), 0.0);
}

double lineStep(double emHeight, double lineSpacing)
{
    // For example, a 13 px font with spacing 2 gives ceil(14.95) + 2 = 17.
    return std::ceil(emHeight * 1.15) + lineSpacing;
}

}  // namespace pagecast
