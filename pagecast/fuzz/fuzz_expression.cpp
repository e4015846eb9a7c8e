// An expression text as a request's variable list carries it. The first line is the expression;
// each further line is the text of a variable v1, v2, ... that it and the others may refer to.
#include "pagecast/engine/report_context.h"
#include "pagecast/expr/report_error.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr qsizetype kVariables = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace pagecast;
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)).split(u'\n');
    ReportLayout layout;
    for (qsizetype i = 1; i < lines.size() && i <= kVariables; ++i)
        layout.variables.push_back({QStringLiteral("v%1").arg(i), lines.at(i)});
    ReportContext context(layout, QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    try {
        toText(context.evaluateText(lines.front()));
    } catch (const ReportError &) {
    }
    return 0;
}
