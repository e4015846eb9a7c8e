#pragma once

#include "pagecast/layout/report_layout.h"
#include "pagecast/expr/value.h"

#include <QString>

#include <functional>
#include <vector>

namespace pagecast {

// A memo text cut into literal text and the expressions between its delimiters.
struct MemoPart {
    bool isExpression = false;
    QString text;
};

std::vector<MemoPart> splitMemoText(const QString &text, const QString &open, const QString &close);

// A value as a memo shows it, through the memo's display format.
QString displayText(const Value &value, const DisplayFormat &format, bool hideZeros);

}  // namespace pagecast
