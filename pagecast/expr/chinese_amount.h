#pragma once

#include <QString>

namespace pagecast {

// An amount in Chinese capital numerals as written on receipts and cheques:
// 1234.5 -> 壹仟贰佰叁拾肆元伍角整. Rounded to the fen, half away from zero. Raises
// ReportError("EConvertError") from 10^16 yuan on, and for an infinity or NaN.
QString chineseAmount(double amount);

}  // namespace pagecast
