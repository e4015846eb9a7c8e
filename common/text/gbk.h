#pragma once

#include <QByteArray>
#include <QString>

// The shops' files, printers and digests speak GBK; program text is Unicode.
// A character GBK cannot hold becomes one "?" byte, as on the original workstations.
namespace gbk {

QByteArray encode(QStringView text);
QString decode(QByteArrayView bytes);

}  // namespace gbk
