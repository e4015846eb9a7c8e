/*
 * Finds the folder the terminal's files live in, preferring TILLFRONT_HOME made absolute, and
 * joins file names onto a folder.
 */
#include "terminal/session/program_folder.h"

#include <QCoreApplication>
#include <QDir>

QString programFolder()
{
    const QString home = qEnvironmentVariable("TILLFRONT_HOME");
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString fileInFolder(const QString &folder, const QString &name)
{
    return QDir(folder).filePath(name);
}
