#pragma once

#include "terminal/identity/disk_identify.h"

#include <QByteArrayView>
#include <QString>

// The serial number in an IDENTIFY DEVICE block: words 10 to 19, each word's two bytes
// swapped, cut at the first zero byte, decoded from GBK and trimmed of blanks and control
// characters. Empty when the block is not a whole 512-byte block.
QString SerialFromIdentifyBlock(QByteArrayView block);

// The terminal's hardware id: the first disk's serial, or empty on any failure.
QString ReadHardwareId(const DiskIdentify &disk);
