#include "terminal/sale/sale_number.h"

#include "terminal/session/link_ini.h"
#include "terminal/session/profile_file.h"
#include "terminal/session/text_fit.h"

std::optional<QString> NextSaleNumber(const QString &programFolder, QString *error)
{
    // The counter lives in the settings file; Linux names are case-sensitive, so one spelling.
    const ProfileFile file = link_ini::fileIn(programFolder);
    const QString section = QStringLiteral("Pos");
    const QString key = QStringLiteral("printid");
    QString reason;
    const std::optional<QString> last = file.read(section, key, QStringLiteral("0"), &reason);
    bool isNumber = false;
    const qint64 previous = last ? last->toLongLong(&isNumber) : 0;
    const QString next = QString::number((isNumber ? previous : 0) + 1);
    if (!last || !file.write(section, key, next, &reason)) {
        if (error)
            *error = QStringLiteral("无法写入参数文件 %1: %2").arg(file.path(), reason);
        return std::nullopt;
    }
    return PadNumber(QStringLiteral("0"), next, 10);
}

QString NewLineId(const QDateTime &at)
{
    const QDate date = at.date();
    const QTime time = at.time();
    const qint64 millisecondOfYear =
        ((((qint64(date.dayOfYear()) - 1) * 24 + time.hour()) * 60 + time.minute()) * 60
         + time.second()) * 1000
        + time.msec();
    return QString::number(date.year()) + QString::number(millisecondOfYear);
}
