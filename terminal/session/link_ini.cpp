/*
 * Loads Link.ini's POS section. It first writes the default file when none exists, and refuses a
 * file that cannot be read or opened for writing. Each key falls back to its own default, so a
 * missing key never fails the load.
 */
#include "terminal/session/link_ini.h"

#include "terminal/session/program_folder.h"

namespace link_ini {

QByteArray defaultContent()
{
    return "[POS]\r\n"
           "SERVER=127.0.0.1,1433\r\n"
           "Port=0\r\n"
           "Printport=LPT1\r\n"
           "isusb=0\r\n"
           "Printername=\r\n";
}

ProfileFile fileIn(const QString &folder)
{
    return ProfileFile(fileInFolder(folder, kFileName));
}

std::optional<Settings> load(const QString &folder, QString *error)
{
    const ProfileFile file = fileIn(folder);
    QString reason;
    // The message joins what failed, the file's path and the reason left by the failed call. A
    // null error pointer only gets nothing.
    const auto fail = [&](const QString &what) -> std::optional<Settings> {
        if (error)
            *error = QStringLiteral("%1 %2: %3").arg(what, file.path(), reason);
        return std::nullopt;
    };
    // The default file lacks most keys, so those take their fallbacks below. Its empty Printername
    // line gives an empty value, not the fallback 0.
    if (!file.exists() && !file.writeAll(defaultContent(), &reason))
        return fail(QStringLiteral("无法写入参数文件"));

    const std::optional<ProfileContent> content = file.load(&reason);
    if (!content)
        return fail(QStringLiteral("无法读取参数文件"));
    // Every sale number is written back here: a file that refuses writes must stop the till
    // before a shift is opened and its slip printed, not at the first sale.
    if (!file.isWritable(&reason))
        return fail(QStringLiteral("无法写入参数文件"));

    Settings s;
    // Each field is paired with its key and fallback. Keys match case-insensitively in
    // ProfileContent.
    const struct {
        QString *target;
        QString key;
        QString fallback;
    } keys[] = {
        {&s.server, QStringLiteral("SERVER"), QStringLiteral("127.0.0.1,1433")},
        {&s.database, QStringLiteral("database"), QStringLiteral("marvesta")},
        {&s.port, QStringLiteral("Port"), QStringLiteral("0")},
        {&s.Printport, QStringLiteral("Printport"), QStringLiteral("LPT1")},
        {&s.isusb, QStringLiteral("isusb"), QStringLiteral("0")},
        {&s.Printername, QStringLiteral("Printername"), QStringLiteral("0")},
        {&s.qq, QStringLiteral("qq"), QString()},
        {&s.linktel, QStringLiteral("linktel"), QString()},
        {&s.Less, QStringLiteral("Less"), QStringLiteral("1")},
        {&s.allowzero, QStringLiteral("allowzero"), QStringLiteral("0")},
        {&s.embeddedStore, kEmbeddedStoreKey, QString()},
        {&s.login, kLoginKey, QStringLiteral("sa")},
        {&s.password, kPasswordKey, QStringLiteral("mapleorchid3958734")},
    };
    for (const auto &k : keys)
        *k.target = content->value(kSection, k.key, k.fallback);
    return s;
}

}  // namespace link_ini
