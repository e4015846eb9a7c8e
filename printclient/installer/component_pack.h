#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The component travels inside the installer as one zlib stream (header, deflate data,
// Adler-32) at the default level.
namespace printsetup {

QByteArray packLibrary(QByteArrayView library);

struct Unpacked {
    QByteArray library;
    QString error;  // zlib's message when the stream is broken, truncated or followed by junk
    bool ok() const { return error.isEmpty(); }
};

// Inflates in 512-byte steps until the stream ends; the Adler-32 check must hold.
Unpacked unpackLibrary(QByteArrayView packed);

}  // namespace printsetup
