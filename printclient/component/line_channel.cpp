/*
 * Appends one GBK-encoded line ending in CR LF to the file named by the environment variable,
 * opening and closing it again on every call.
 */
#include "printclient/component/line_channel.h"

#include "common/text/gbk.h"

#include <QFile>

namespace ticketprint {

QString writeLine(const QString &text)
{
    const QString path = qEnvironmentVariable(kLineFileVariable);
    if (path.isEmpty())
        return QStringLiteral("No line channel is set (%1)").arg(QLatin1String(kLineFileVariable));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    const QByteArray line = gbk::encode(text) + "\r\n";
    if (file.write(line) != line.size() || !file.flush())
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    // Closing can still fail after a successful flush, so its error is checked as well.
    file.close();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    return {};
}

}  // namespace ticketprint
