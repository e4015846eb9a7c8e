#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Page files travel from the report console to the print component either as plain
// metafiles or packed as one gzip member whose time field carries the Adler-32 of the
// unpacked bytes (big-endian, as a zlib trailer); the print component checks that value.
namespace pagefile {

// Packs a metafile. `name` is the page file's path without extension; it goes into the
// member's file-name field ("1" when empty).
QByteArray compress(QByteArrayView metafile, const QByteArray &name);

// True when the bytes start like a packed page file (gzip, deflate method).
bool isCompressed(QByteArrayView bytes);

enum class ReadError {
    None,
    Truncated,          // shorter than a header, name and trailer
    UnsupportedHeader,  // reserved flag bits set
    ChecksumMismatch,   // inflated data does not match the Adler-32 of the time field
    CorruptData,        // the deflate data cannot be inflated
    TrailerMismatch,    // CRC-32 or size in the trailer disagree with the inflated data
    TooLarge,           // the announced size is beyond any page
};

QString describe(ReadError error);

struct ReadResult {
    QByteArray data;
    ReadError error = ReadError::None;
    bool ok() const { return error == ReadError::None; }
};

// Unpacks a packed page file; anything else (a plain metafile) is handed back unchanged.
ReadResult read(QByteArrayView bytes);

}  // namespace pagefile
