#include "printclient/component/grid.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace ticketprint {

std::vector<int> parseColumnWidths(const QString &colsw)
{
    QStringList pieces = colsw.split(u',');
    pieces.removeLast();
    std::vector<int> widths;
    for (const QString &piece : pieces) {
        if (widths.size() == kMaxColumnWidths)
            break;
        bool ok = false;
        const int width = piece.trimmed().toInt(&ok);
        widths.push_back(ok ? width : 0);
    }
    return widths;
}

namespace {

// No paper reaches this far (a custom paper is at most 3276.7 mm long).
constexpr long long kPaperReach = 100000;

long long floorDiv(long long a, long long b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

long long ceilDiv(long long a, long long b)
{
    return -floorDiv(-a, b);
}

// The row lines y1 + i × height (0 ≤ i < rows) that can land on paper: a page asking for
// billions of rows would otherwise hold the printer for hours, and lines of height 0 all fall
// on the first one.
std::pair<long long, long long> rowsOnPaper(long long y1, long long height, int rows)
{
    if (rows <= 0)
        return {0, -1};
    if (height == 0)
        return {0, 0};
    long long first = 0;
    long long last = 0;
    if (height > 0) {
        first = ceilDiv(-kPaperReach - y1, height);
        last = floorDiv(kPaperReach - y1, height);
    } else {
        first = ceilDiv(kPaperReach - y1, height);
        last = floorDiv(-kPaperReach - y1, height);
    }
    return {std::max(first, 0LL), std::min(last, rows - 1LL)};
}

}  // namespace

void forEachGridLine(const GridSpec &grid, const std::function<void(const TenthsLine &)> &draw)
{
    const int rows = grid.rows == 0 ? 1 : grid.rows;
    const int cols = grid.cols == 0 ? 1 : grid.cols;
    // A height half-way between two tenths goes to the even one.
    const long long height = std::llrint((double(grid.y2) - grid.y1) / rows);
    const auto [first, last] = rowsOnPaper(grid.y1, height, rows);
    for (long long i = first; i <= last; ++i) {
        const long long y = grid.y1 + i * height;
        draw({grid.x1, y, grid.x2, y});
    }
    draw({grid.x1, grid.y2, grid.x2, grid.y2});

    draw({grid.x1, grid.y1, grid.x1, grid.y2});
    long long p = grid.x1;
    const auto columns = std::min<std::size_t>(std::max(cols, 0), grid.columnWidths.size());
    for (std::size_t i = 0; i < columns; ++i) {
        p += grid.columnWidths[i];
        draw({p, grid.y1, p, grid.y2});
    }
    draw({grid.x2, grid.y1, grid.x2, grid.y2});
}

}  // namespace ticketprint
