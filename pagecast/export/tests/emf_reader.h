#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Walks a metafile's records for the tests; checks nothing itself.
namespace emftest {

struct Record {
    std::uint32_t type = 0;
    std::uint32_t size = 0;
    QByteArray bytes;  // the whole record, type and size included

    std::uint32_t u32(int offset) const;
    std::int32_t i32(int offset) const;
    std::uint16_t u16(int offset) const;
    QString utf16(int offset, int units) const;
};

// Stops at the end of the data or at a record whose size cannot be right.
std::vector<Record> records(const QByteArray &metafile);

enum Type : std::uint32_t {
    Header = 1,
    Eof = 14,
    SetBkMode = 18,
    SetTextAlign = 22,
    SetTextColor = 24,
    MoveToEx = 27,
    IntersectClipRect = 30,
    SaveDc = 33,
    RestoreDc = 34,
    SelectObject = 37,
    CreatePen = 38,
    CreateBrushIndirect = 39,
    DeleteObject = 40,
    Ellipse = 42,
    Rectangle = 43,
    RoundRect = 44,
    LineTo = 54,
    StretchDiBits = 81,
    ExtCreateFontIndirectW = 82,
    ExtTextOutW = 84,
    Polygon16 = 86,
};

}  // namespace emftest
