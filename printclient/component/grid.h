#pragma once

#include <QLine>
#include <QString>

#include <functional>
#include <vector>

// The grid of `gr`, worked out in tenths of a millimetre; pixels come after all the sums.
namespace ticketprint {

inline constexpr int kMaxColumnWidths = 51;

struct GridSpec {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int rows = 0, cols = 0;
    std::vector<int> columnWidths;
};

struct TenthsLine {
    long long x1, y1, x2, y2;
    friend bool operator==(const TenthsLine &, const TenthsLine &) = default;
};

// Each width is followed by a comma ("300,450,"); what follows the last comma is ignored,
// a piece that is no number counts 0, and only the first 51 widths are kept.
std::vector<int> parseColumnWidths(const QString &colsw);

// Row lines top down, the bottom line, the left border, one line after each column, the right
// border. Columns beyond the widths given draw no line of their own; row lines that fall on one
// another or far beyond any paper are drawn once or not at all.
void forEachGridLine(const GridSpec &grid, const std::function<void(const TenthsLine &)> &draw);

}  // namespace ticketprint
