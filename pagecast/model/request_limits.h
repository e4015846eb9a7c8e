#pragma once

#include <QString>

#include <cstdint>

// What one request may hold, so that no layout, variable or query drives the console past its
// memory bound on a server it shares: each growth point refuses with an "EOutOfMemory" error
// line before it would pass its limit. Byte figures are reckoned generously, not measured.
namespace pagecast::limits {

inline const QString kErrorKind = QStringLiteral("EOutOfMemory");

// Any text a memo or an expression makes: concatenations, function results, format widths
// and precisions.
constexpr qsizetype kTextCharacters = 1 << 20;
// Rows of a master band without a dataset.
constexpr int kRowCount = 1'000'000;
// All query results a request holds at once.
constexpr std::int64_t kQueryBytes = std::int64_t(96) << 20;
constexpr int kPages = 10'000;
// Laid-out pages together (a picture shown on many pages counts once) and one page as drawn.
constexpr std::int64_t kPagesBytes = std::int64_t(128) << 20;
constexpr std::int64_t kPageBytes = std::int64_t(16) << 20;
// All pictures of a layout together, decoded.
constexpr std::int64_t kPicturePixels = std::int64_t(1) << 23;
constexpr std::int64_t kLayoutFileBytes = std::int64_t(16) << 20;
// Cells of the spreadsheet grid (rows by columns of all pages' text edges).
constexpr std::int64_t kSheetCells = std::int64_t(1) << 24;

inline QString mebibytes(std::int64_t bytes)
{
    return QStringLiteral("%1 MiB").arg(bytes >> 20);
}

}  // namespace pagecast::limits
