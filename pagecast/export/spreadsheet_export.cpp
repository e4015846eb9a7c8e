/*
 * Turns the text objects of a prepared report into one tab-separated grid and encodes it as GBK.
 * placeTexts stacks the non-empty text boxes of every page one below the other, and edges gathers
 * their distinct rounded left and right, or top and bottom, coordinates as column and row lines.
 * spreadsheetText marks each cell between a box's lines with that box's index, so later boxes
 * overwrite earlier ones. Reading row by row, a box writes its quoted text in the first cell it
 * owns and a bare tab in each further one; unowned cells write nothing. exportSpreadsheet names
 * the file and passes these bytes to writeOutputFile.
 */
#include "pagecast/export/spreadsheet_export.h"

#include "common/text/gbk.h"
#include "pagecast/export/output_file.h"
#include "pagecast/export/run_error.h"
#include "pagecast/model/request_limits.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pagecast {

namespace {

// Ninety-six pixels per inch over 25.4 mm per inch; it turns page heights in millimetres into the
// pixel offset that stacks each page below the last.
constexpr double kPixelsPerMm = 96.0 / 25.4;

struct PlacedText {
    QRectF rect;  // on the sheet: pages stacked top to bottom
    const TextItem *item;
};

// Edges closer than a hundredth of a pixel are one grid line.
double gridValue(double v)
{
    // Example: 10.004 becomes 1000.4, rounds to 1000 and gives 10.0, while 10.006 gives 10.01, so
    // a box edge at 10.004 shares a line with one at 10.0.
    return std::round(v * 100) / 100;
}

std::vector<PlacedText> placeTexts(const PreparedReport &report)
{
    std::vector<PlacedText> placed;
    double pageTop = 0;
    for (const PreparedPage &page : report.pages) {
        for (const PageItem &item : page.items)
            if (const auto *text = std::get_if<TextItem>(&item); text && !text->rect.isEmpty())
                placed.push_back({text->rect.translated(0, pageTop), text});
        // The offset grows by the full page height even when the page holds no text, so later
        // pages stay below the gap it leaves.
        pageTop += page.heightMm * kPixelsPerMm;
    }
    return placed;
}

std::vector<double> edges(const std::vector<PlacedText> &placed, bool horizontal)
{
    std::vector<double> out;
    for (const PlacedText &p : placed) {
        out.push_back(gridValue(horizontal ? p.rect.left() : p.rect.top()));
        out.push_back(gridValue(horizontal ? p.rect.right() : p.rect.bottom()));
    }
    std::sort(out.begin(), out.end());
    // Duplicates are dropped so that the number of lines minus one is the number of cells; boxes
    // spanning 0–50 and 50–100 give lines {0, 50, 100} and two columns.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

int indexOf(const std::vector<double> &lines, double v)
{
    // Edges were stored already rounded by gridValue, so lower_bound on the rounded value lands
    // exactly on that edge's own line.
    return int(std::lower_bound(lines.begin(), lines.end(), gridValue(v)) - lines.begin());
}

QString cellText(const TextItem &item)
{
    QString text = item.cellText;
    text.remove(QStringLiteral("\r\n"));
    // Only CR LF pairs are removed; a lone CR, a lone LF and embedded quotes stay unchanged, and
    // each written cell ends with a tab.
    return '"' + text + "\"\t";
}

}  // namespace

QByteArray spreadsheetText(const PreparedReport &report)
{
    const std::vector<PlacedText> placed = placeTexts(report);
    const std::vector<double> columns = edges(placed, true);
    const std::vector<double> rows = edges(placed, false);
    // An empty report, or one with no non-empty text, gives no bytes at all, not even a line end.
    if (placed.empty())
        return {};
    const int columnCount = int(columns.size()) - 1;
    const int rowCount = int(rows.size()) - 1;
    // The product is taken in 64 bits so that a large row and column count cannot wrap before it
    // is compared with the limit.
    if (std::int64_t(rowCount) * columnCount > limits::kSheetCells)
        throw RunError{limits::kErrorKind, QStringLiteral("A sheet of %1 x %2 cells is past the limit of %3 cells")
                                               .arg(rowCount)
                                               .arg(columnCount)
                                               .arg(limits::kSheetCells)};

    // Later objects lie on top of earlier ones and take their cells.
    std::vector<int> grid(size_t(rowCount) * size_t(columnCount), -1);
    for (int id = 0; id < int(placed.size()); ++id) {
        const QRectF &r = placed[size_t(id)].rect;
        // Rows and columns run half-open from the box's first line up to, but not including, its
        // closing line, so a 0–50 box fills only the cell that starts at 0.
        for (int row = indexOf(rows, r.top()); row < indexOf(rows, r.bottom()); ++row)
            for (int col = indexOf(columns, r.left()); col < indexOf(columns, r.right()); ++col)
                grid[size_t(row) * size_t(columnCount) + size_t(col)] = id;
    }

    QString out;
    // Records which boxes have already written their text, so a box spanning several cells writes
    // it only once.
    std::vector<bool> written(placed.size(), false);
    for (int row = 0; row < rowCount; ++row) {
        for (int col = 0; col < columnCount; ++col) {
            const int id = grid[size_t(row) * size_t(columnCount) + size_t(col)];
            if (id < 0)
                continue;
            if (written[size_t(id)]) {
                out += '\t';
            } else {
                written[size_t(id)] = true;
                out += cellText(*placed[size_t(id)].item);
            }
        }
        // Every row ends in CR LF even when no cell in it is owned, which is how the gap between
        // stacked pages appears as an empty line.
        out += QStringLiteral("\r\n");
    }
    return gbk::encode(out);
}

QString exportSpreadsheet(const PreparedReport &report, const QString &outputFolder, const QString &baseName)
{
    const QString fileName = baseName + ".xls";
    // A file that cannot be written is an error: reporting it anyway would send the caller to nothing.
    writeOutputFile(outputFolder + '/' + fileName, spreadsheetText(report));
    return fileName;
}

}  // namespace pagecast
