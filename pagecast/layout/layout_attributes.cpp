/*
 * Turns a layout element's attribute texts into typed values. The free functions parse numbers and
 * colours, and LayoutAttributes looks each attribute up by name, returning the caller's fallback
 * when it is absent or does not parse. LayoutAttributes keeps only a reference to the parsed
 * attributes, so it must not outlive them.
 */
#include "pagecast/layout/layout_attributes.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace pagecast {

namespace {

constexpr qint64 kNoColour = 0x1FFFFFFF;  // clNone
constexpr qint64 kDefaultColour = 0x20000000;  // clDefault

// System colours are stored as 0xFF000000 + index; a layout only meets a few of them.
std::optional<Bgr> systemColour(qint64 index)
{
    // Only indices 5, 13 and 15 map to a shade; any other index reads as black (0).
    switch (index) {
    case 5:   // clWindow
    case 13:  // clHighlightText
        return 0xFFFFFF;
    case 15:  // clBtnFace
        return 0xF0F0F0;
    default:
        return 0;
    }
}

}  // namespace

double parseLayoutNumber(QStringView text, double fallback)
{
    QString normalised = text.trimmed().toString();
    // Comma decimals become dots before parsing, so " 12,5" reads as 12.5.
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = normalised.toDouble(&ok);
    // Pictures are drawn in integer coordinates: a size of 2^31 would overflow on its way there.
    if (!ok || !std::isfinite(value))
        return fallback;
    // For example, 250000 becomes 100000 and -3e9 becomes -100000.
    return std::clamp(value, -kLargestLayoutNumber, kLargestLayoutNumber);
}

std::optional<Bgr> parseLayoutColour(QStringView text, std::optional<Bgr> fallback)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        return fallback;
    // Both sentinels mean transparent, so they give nullopt rather than a colour.
    if (value == kNoColour || value == kDefaultColour)
        return std::nullopt;
    // Worked case: "-16777201" is 0xFF00000F as a signed 32-bit value; its low 16 bits give index
    // 15, which is 0xF0F0F0.
    if (value < 0)
        return systemColour(value & 0xFFFF);
    // Plain colours keep only their three BGR bytes.
    return static_cast<Bgr>(value & 0xFFFFFF);
}

QString LayoutAttributes::text(QStringView name, const QString &fallback) const
{
    // Unlike the other readers, the text comes back untrimmed.
    return has(name) ? attributes_.value(name.toString()).toString() : fallback;
}

double LayoutAttributes::number(QStringView name, double fallback) const
{
    return has(name) ? parseLayoutNumber(attributes_.value(name.toString()), fallback) : fallback;
}

int LayoutAttributes::integer(QStringView name, int fallback) const
{
    if (!has(name))
        return fallback;
    bool ok = false;
    // Text such as "12.5" or an empty value fails toInt and falls back.
    const int value = attributes_.value(name.toString()).trimmed().toInt(&ok);
    return ok ? value : fallback;
}

bool LayoutAttributes::flag(QStringView name, bool fallback) const
{
    if (!has(name))
        return fallback;
    const QStringView value = attributes_.value(name.toString()).trimmed();
    // The comparison ignores case, so "TRUE" counts; any other word keeps the fallback.
    if (value.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return fallback;
}

std::optional<Bgr> LayoutAttributes::colour(QStringView name, std::optional<Bgr> fallback) const
{
    return has(name) ? parseLayoutColour(attributes_.value(name.toString()), fallback) : fallback;
}

unsigned LayoutAttributes::frameSides(QStringView name) const
{
    if (!has(name))
        return 0;
    const QStringView value = attributes_.value(name.toString()).trimmed();
    bool ok = false;
    const unsigned mask = value.toUInt(&ok);
    if (ok)
        return mask & 15u;
    // Older files write the set by names: [ftLeft,ftTop]
    unsigned sides = 0;
    // "[ftLeft,ftTop]" gives Left | Top = 5; unknown names add nothing.
    for (const QString &part : value.toString().remove(u'[').remove(u']').split(u',')) {
        const QString item = part.trimmed();
        if (item == u"ftLeft")
            sides |= FrameSpec::Left;
        else if (item == u"ftRight")
            sides |= FrameSpec::Right;
        else if (item == u"ftTop")
            sides |= FrameSpec::Top;
        else if (item == u"ftBottom")
            sides |= FrameSpec::Bottom;
    }
    return sides;
}

}  // namespace pagecast
