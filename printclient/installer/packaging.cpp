/*
 * Reads a library file whole, packs it and writes the result through QSaveFile, so the output file
 * appears only once complete.
 */
#include "printclient/installer/packaging.h"

#include "printclient/installer/component_pack.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace printsetup {

QString packFile(const QString &input, const QString &output)
{
    QFile library(input);
    if (!library.open(QIODevice::ReadOnly))
        return library.errorString();
    const QByteArray packed = packLibrary(library.readAll());
    // readAll reports a read failure only through error(), so that is checked after packing.
    if (library.error() != QFileDevice::NoError)
        return library.errorString();
    // Even an empty library packs to a few bytes, so an empty pack can only mean compress2 failed.
    if (packed.isEmpty())
        return QStringLiteral("insufficient memory");
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(packed) != packed.size() || !file.commit())
        return file.errorString();
    return {};
}

QString packBeside(const QString &folder)
{
    const QDir dir(folder);
    return packFile(dir.filePath(kLibraryFileName), dir.filePath(kPackFileName));
}

}  // namespace printsetup
