/*
 * Converts script values to long, boolean and text. Each conversion visits the variant with a set
 * of lambdas joined by Overloaded. toLong and toBoolean share numberFromText. An empty optional
 * means the value cannot be converted.
 */
#include "printclient/com/arguments.h"

#include <cmath>
#include <limits>

namespace com {

namespace {

// Joins lambdas into one visitor whose call operator overloads on each alternative.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};

// An integer is tried first. Otherwise a decimal is rounded with nearbyint, half to even under the
// default rounding mode: "2.5" gives 2, "3.5" gives 4. A text that is not a number, is not finite,
// or rounds outside int32 ("3e9") gives nothing.
std::optional<std::int32_t> numberFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    const int whole = trimmed.toInt(&ok);
    if (ok)
        return whole;
    const double decimal = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(decimal))
        return std::nullopt;
    const double rounded = std::nearbyint(decimal);
    if (rounded < std::numeric_limits<std::int32_t>::min()
        || rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

}  // namespace

std::optional<std::int32_t> toLong(const Variant &value)
{
    // Return types are spelled out because std::visit needs one type from every alternative; true
    // becomes -1.
    return std::visit(Overloaded{
                          [](std::monostate) -> std::optional<std::int32_t> { return 0; },
                          [](std::int32_t number) -> std::optional<std::int32_t> { return number; },
                          [](bool flag) -> std::optional<std::int32_t> { return flag ? -1 : 0; },
                          [](const QString &text) { return numberFromText(text); },
                      },
                      value);
}

std::optional<bool> toBoolean(const Variant &value)
{
    return std::visit(Overloaded{
                          [](std::monostate) -> std::optional<bool> { return false; },
                          [](std::int32_t number) -> std::optional<bool> { return number != 0; },
                          [](bool flag) -> std::optional<bool> { return flag; },
                          [](const QString &text) -> std::optional<bool> {
                              const QString trimmed = text.trimmed();
                              // " TRUE " matches after trimming. Otherwise a number decides: "0.4"
                              // rounds to 0 and is false, "1.6" is true, and "yes" gives nothing.
                              if (trimmed.compare(u"true", Qt::CaseInsensitive) == 0)
                                  return true;
                              if (trimmed.compare(u"false", Qt::CaseInsensitive) == 0)
                                  return false;
                              const std::optional<std::int32_t> number = numberFromText(trimmed);
                              if (!number)
                                  return std::nullopt;
                              return *number != 0;
                          },
                      },
                      value);
}

QString toText(const Variant &value)
{
    // True prints as "-1", matching toLong.
    return std::visit(Overloaded{
                          [](std::monostate) { return QString(); },
                          [](std::int32_t number) { return QString::number(number); },
                          [](bool flag) { return QString::number(flag ? -1 : 0); },
                          [](const QString &text) { return text; },
                      },
                      value);
}

}  // namespace com
