#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace com {

struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    // Reads the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (either case).
    static std::optional<Guid> parse(QStringView text);
    // Upper-case, in braces, as the registry writes it.
    QString toString() const;

    friend bool operator==(const Guid &, const Guid &) = default;
};

static_assert(sizeof(Guid) == 16);

}  // namespace com
