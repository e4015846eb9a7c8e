#pragma once

#include <QByteArray>
#include <QString>

// The shops' files, printers and digests speak GBK; program text is Unicode.
// A character GBK cannot hold becomes one "?" byte, as on the original workstations.
namespace gbk {

QByteArray encode(QStringView text);
// The bytes one character (a surrogate pair counts as one) takes in GBK: 2, or 1 for ASCII
// and for what GBK cannot hold. Looked up, not encoded, after the first time.
int characterBytes(QStringView character);
QString decode(QByteArrayView bytes);

}  // namespace gbk
