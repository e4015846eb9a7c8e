#pragma once

#include "terminal/identity/disk_identify.h"

#include <QByteArrayView>
#include <QString>

// The serial number in an IDENTIFY DEVICE block: words 10 to 19, each word's two bytes
// swapped, cut at the first zero byte, decoded from GBK and trimmed of blanks and control
// characters. Empty when the block is not a whole 512-byte block.
QString SerialFromIdentifyBlock(QByteArrayView block);

// A serial read as text rather than from the identify block: cut at the first zero byte,
// stripped of blanks and control characters at both ends, its first 20 bytes kept (the width of
// the identify field), decoded from GBK and trimmed again.
QString SerialFromText(QByteArrayView text);

// The terminal's hardware id: the serial in the disk's identify block, else its readable serial,
// else empty.
QString ReadHardwareId(const DiskIdentify &disk);
