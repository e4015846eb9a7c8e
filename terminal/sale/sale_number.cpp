#include "terminal/sale/sale_number.h"

#include "common/text/byte_fields.h"
#include "terminal/session/link_ini.h"
#include "terminal/session/profile_file.h"

#include <limits>

namespace {

const QString kSection = QStringLiteral("Pos");
const QString kKey = QStringLiteral("printid");

std::optional<QString> refuse(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return std::nullopt;
}

}  // namespace

std::optional<QString> NextSaleNumber(const QString &programFolder, QString *error)
{
    // The counter lives in the settings file; Linux names are case-sensitive, so one spelling.
    const ProfileFile file = link_ini::fileIn(programFolder);
    QString reason;
    const std::optional<QString> last = file.read(kSection, kKey, QString(), &reason);
    if (!last)
        return refuse(error, QStringLiteral("无法读取参数文件 %1: %2").arg(file.path(), reason));

    // No count yet: the first sale is 1. A count that cannot be read is refused rather than
    // started again at 1, which would hand out the numbers of sales already on record.
    qint64 previous = 0;
    if (!last->isEmpty()) {
        bool isNumber = false;
        previous = last->toLongLong(&isNumber);
        if (!isNumber || previous < 0) {
            return refuse(error, QStringLiteral("参数文件 %1 中 [%2] %3=%4 不是有效的销售单号计数，"
                                                "请改正后再试")
                                     .arg(file.path(), kSection, kKey, *last));
        }
    }
    if (previous == std::numeric_limits<qint64>::max()) {
        return refuse(error, QStringLiteral("参数文件 %1 中 [%2] %3=%4 已到最大值，无法取得新的销售单号")
                                 .arg(file.path(), kSection, kKey, *last));
    }

    const QString next = QString::number(previous + 1);
    if (!file.write(kSection, kKey, next, &reason))
        return refuse(error, QStringLiteral("无法写入参数文件 %1: %2").arg(file.path(), reason));
    return PadNumber(QStringLiteral("0"), next, 10);
}
