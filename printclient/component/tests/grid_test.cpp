/*
 * Tests the grid helpers on their own, in tenths of a millimetre. It checks how the
 * comma-separated column widths are parsed, and the order and positions of the lines that
 * forEachGridLine reports, including degenerate and oversized counts.
 */
#include "printclient/component/grid.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ticketprint {
namespace {

TEST(Grid, ColumnWidthsEachEndWithAComma)
{
    QString many;
    std::vector<int> first51;
    for (int i = 1; i <= 60; ++i) {
        many += QString::number(i) + u',';
        if (i <= kMaxColumnWidths)
            first51.push_back(i);
    }
    struct Case {
        QString colsw;
        std::vector<int> widths;
    };
    // Only a number followed by a comma counts, so a trailing number without one is dropped.
    // Spaces around numbers are accepted, text or an empty field reads as 0, and only the first
    // kMaxColumnWidths entries are kept.
    const Case cases[] = {
        {QStringLiteral("300,450,"), {300, 450}},
        {QStringLiteral("300,450"), {300}},
        {QStringLiteral(" 300 , 450 ,250"), {300, 450}},
        {QStringLiteral("300,abc,,250,"), {300, 0, 0, 250}},
        {QStringLiteral("300"), {}},
        {QString(), {}},
        {many, first51},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseColumnWidths(c.colsw), c.widths) << c.colsw.toStdString();
}

std::vector<TenthsLine> linesOf(const GridSpec &grid)
{
    std::vector<TenthsLine> lines;
    forEachGridLine(grid, [&](const TenthsLine &line) { lines.push_back(line); });
    return lines;
}

TEST(Grid, RowsThenBottomThenBordersAndColumns)
{
    // The rows each add 100 / 3, rounded to 33: 200, 233 and 266, then the bottom at 300 on its
    // own. Next come the left border, the columns at 100 + 300 = 400 and 400 + 450 = 850, and the
    // right border.
    const std::vector<TenthsLine> expected = {
        {100, 200, 1100, 200}, {100, 233, 1100, 233}, {100, 266, 1100, 266},
        {100, 300, 1100, 300},
        {100, 200, 100, 300},
        {400, 200, 400, 300}, {850, 200, 850, 300},
        {1100, 200, 1100, 300},
    };
    EXPECT_EQ(linesOf({100, 200, 1100, 300, 3, 2, {300, 450}}), expected);
}

TEST(Grid, EdgeCasesOfRowsAndColumns)
{
    struct Case {
        const char *what;
        int x1, y1, x2, y2, rows, cols;
        std::vector<int> widths;
        std::vector<TenthsLine> expected;
    };
    const std::vector<Case> cases = {
        {"zero rows and columns count as one; the first width still draws",
         0, 0, 100, 10, 0, 0, {40},
         {{0, 0, 100, 0}, {0, 10, 100, 10}, {0, 0, 0, 10}, {40, 0, 40, 10}, {100, 0, 100, 10}}},
        {"a half-way row height goes to the even neighbour (2.5 → 2)",
         0, 0, 100, 5, 2, 1, {},
         {{0, 0, 100, 0}, {0, 2, 100, 2}, {0, 5, 100, 5}, {0, 0, 0, 5}, {100, 0, 100, 5}}},
        {"(3.5 → 4)",
         0, 0, 100, 7, 2, 1, {},
         {{0, 0, 100, 0}, {0, 4, 100, 4}, {0, 7, 100, 7}, {0, 0, 0, 7}, {100, 0, 100, 7}}},
        {"more columns than widths draw only the widths given",
         0, 0, 100, 10, 1, 5, {30, 30},
         {{0, 0, 100, 0}, {0, 10, 100, 10}, {0, 0, 0, 10}, {30, 0, 30, 10}, {60, 0, 60, 10},
          {100, 0, 100, 10}}},
        {"negative rows draw only the bottom line", 0, 0, 100, 10, -2, 1, {},
         {{0, 10, 100, 10}, {0, 0, 0, 10}, {100, 0, 100, 10}}},
        {"rows of height 0 fall on one line, drawn once", 0, 0, 100, 10, 2147483647, 1, {},
         {{0, 0, 100, 0}, {0, 10, 100, 10}, {0, 0, 0, 10}, {100, 0, 100, 10}}},
        {"rows running upwards keep their order", 0, 10, 100, 0, 2, 1, {},
         {{0, 10, 100, 10}, {0, 5, 100, 5}, {0, 0, 100, 0}, {0, 10, 0, 0}, {100, 10, 100, 0}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(linesOf({c.x1, c.y1, c.x2, c.y2, c.rows, c.cols, c.widths}), c.expected) << c.what;
}

TEST(Grid, RowsBeyondAnyPaperAreNotDrawn)
{
    // A span of 4 000 000 000 tenths in 2 000 000 000 rows of 2. Only rows within 100 000 tenths
    // of zero are drawn, 100 001 of them, followed by the bottom and both borders.
    const GridSpec tall{0, -2000000000, 100, 2000000000, 2000000000, 1, {}};
    const std::vector<TenthsLine> lines = linesOf(tall);
    ASSERT_GT(lines.size(), 4u);
    EXPECT_LE(lines.size(), 200003u);
    // The last three lines, the bottom and the two borders, reach beyond that range and are left
    // out of the check.
    for (std::size_t i = 0; i + 3 < lines.size(); ++i)
        EXPECT_LE(std::abs(lines[i].y1), 100000) << i;
    EXPECT_EQ(lines[lines.size() - 3].y1, 2000000000);
}

}  // namespace
}  // namespace ticketprint
