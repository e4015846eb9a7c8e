/*
 * Loads the receipt's top and bottom bitmaps by the names Link.ini keeps under its POS section,
 * resolving each name against the program folder. The settings file is parsed once per call, then
 * each named file is read with QImageReader.
 */
#include "terminal/printing/receipts/receipt_bitmaps.h"

#include "terminal/session/link_ini.h"
#include "terminal/session/program_folder.h"

#include <QImageReader>

namespace {

const QString kTopKey = QStringLiteral("printlog1");
const QString kBottomKey = QStringLiteral("printlog2");

// A null image for an empty name; false when a named file does not load.
bool load(const QString &programFolder, const QString &name, QImage &bitmap, QString *error)
{
    // The bitmap is left as the caller passed it, which is a null image in a fresh ReceiptBitmaps.
    if (name.isEmpty())
        return true;
    const QString path = fileInFolder(programFolder, name);
    QImageReader reader(path);
    bitmap = reader.read();
    if (bitmap.isNull() && error)
        *error = QStringLiteral("小票图片 %1 无法读取（%2）").arg(path, reader.errorString());
    return !bitmap.isNull();
}

}  // namespace

std::optional<ReceiptBitmaps> LoadReceiptBitmaps(const QString &programFolder, QString *error)
{
    const ProfileFile file = link_ini::fileIn(programFolder);
    QString reason;
    const std::optional<ProfileContent> settings = file.load(&reason);
    if (!settings) {
        if (error)
            *error = QStringLiteral("无法读取参数文件 %1: %2").arg(file.path(), reason);
        return std::nullopt;
    }
    ReceiptBitmaps bitmaps;
    const auto named = [&](const QString &key) {
        // A missing key reads as an empty name, which means no bitmap.
        return settings->value(link_ini::kSection, key, QString());
    };
    // This short-circuits: a failing top bitmap leaves the bottom unread, and its error is the one
    // reported.
    if (!load(programFolder, named(kTopKey), bitmaps.top, error)
        || !load(programFolder, named(kBottomKey), bitmaps.bottom, error))
        return std::nullopt;
    return bitmaps;
}
