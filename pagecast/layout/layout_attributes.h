#pragma once

#include "pagecast/model/prepared_report.h"

#include <QString>
#include <QXmlStreamAttributes>

#include <optional>

// Reads the attribute texts of layout files the way the designer wrote them:
// numbers with "." or "," decimals, colours as BGR integers, "True"/"False".
namespace pagecast {

class LayoutAttributes {
public:
    explicit LayoutAttributes(const QXmlStreamAttributes &attributes) : attributes_(attributes) {}

    bool has(QStringView name) const { return attributes_.hasAttribute(name.toString()); }
    QString text(QStringView name, const QString &fallback = {}) const;
    double number(QStringView name, double fallback = 0) const;
    int integer(QStringView name, int fallback = 0) const;
    bool flag(QStringView name, bool fallback) const;
    // A colour; nullopt for "none" (transparent).
    std::optional<Bgr> colour(QStringView name, std::optional<Bgr> fallback) const;
    unsigned frameSides(QStringView name) const;

private:
    const QXmlStreamAttributes &attributes_;
};

// A layout number: sizes, positions, margins and pen widths, in the layout's units. One past
// what any page holds is clamped to kLargestLayoutNumber (either sign); one that is not a
// finite number reads as the fallback.
double parseLayoutNumber(QStringView text, double fallback);
inline constexpr double kLargestLayoutNumber = 100000;
std::optional<Bgr> parseLayoutColour(QStringView text, std::optional<Bgr> fallback);

}  // namespace pagecast
