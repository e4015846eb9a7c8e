#pragma once

#include <QColor>

#include <cstdint>

namespace printclient {

// A colour as page scripts and metafiles give it: 0x00BBGGRR.
inline QColor colorFromRef(std::uint32_t colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

}  // namespace printclient
