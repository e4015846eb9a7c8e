/*
 * Turns a Printport setting into a POSIX device path, or into a file path under the program
 * folder.
 */
#include "terminal/printing/device_paths.h"

#include <QDir>
#include <QRegularExpression>

DevicePath resolvePrintport(const QString &name, const QString &programFolder)
{
    // Windows device names ignore case and may carry a trailing colon.
    static const QRegularExpression deviceName(QStringLiteral("^(LPT|COM)([1-9][0-9]{0,2}):?$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = deviceName.match(name);
    if (match.hasMatch()) {
        // Names count from one and /dev counts from zero: "COM3" gives /dev/ttyS2, and "lpt10:"
        // gives /dev/lp9.
        const int index = match.captured(2).toInt() - 1;
        const bool parallel = match.captured(1).compare(QLatin1String("LPT"), Qt::CaseInsensitive) == 0;
        return {(parallel ? QStringLiteral("/dev/lp%1") : QStringLiteral("/dev/ttyS%1")).arg(index), true};
    }
    // Unmatched text such as "LPT0" or "LPT1.txt" resolves against the program folder. An absolute
    // path is kept as it is.
    return {QDir(programFolder).absoluteFilePath(name), false};
}
