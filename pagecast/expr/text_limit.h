#pragma once

#include "pagecast/expr/report_error.h"
#include "pagecast/model/request_limits.h"

namespace pagecast {

// Refuses a text of `characters` before it is made, where it would pass the request's limit.
inline void requireTextLength(qint64 characters, QStringView what = u"Text")
{
    if (characters > limits::kTextCharacters)
        throw ReportError(limits::kErrorKind, QStringLiteral("%1 of %2 characters is past the limit of %3")
                                                  .arg(what)
                                                  .arg(characters)
                                                  .arg(limits::kTextCharacters));
}

}  // namespace pagecast
