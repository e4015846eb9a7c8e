#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>

#include <cstdint>
#include <utility>
#include <vector>

// Small pictures for the tests, written by the report console's own metafile writer, and the
// probes that check where they landed.
namespace ticketprint::testing {

// 100 × 50 logical pixels: one black box filling (10, 10)-(30, 20), right and bottom exclusive.
QByteArray boxPicture();

// The box picture with one record of every other kind the console writes after the box: a line
// at y 45, "HH" in (60, 5)-(70, 13), a black triangle (40, 30) (50, 40) (30, 40), a black
// bitmap at (80, 30)-(84, 34), and a black fill clipped to (0, 0)-(5, 5) inside a saved state.
QByteArray fullPicture();

// Byte offset of the nth record (from 0) of this type in an enhanced metafile, or -1.
qsizetype emfRecordAt(const QByteArray &emf, std::uint32_t type, int nth = 0);

void putU32(QByteArray &bytes, qsizetype at, std::uint32_t value);

// A placeable metafile of these records (function, 16-bit parameters), with both headers and
// the end record added.
using WmfRecord = std::pair<std::uint16_t, std::vector<std::uint16_t>>;
QByteArray placeableWmf(const QRect &box, std::uint16_t objectSlots, const std::vector<WmfRecord> &records);

QImage whitePage(QSize size);
bool isDark(const QImage &image, QPoint at);
// How many pixels of the area are dark.
int darkPixels(const QImage &image, const QRect &area);
bool allWhite(const QImage &image);

}  // namespace ticketprint::testing
