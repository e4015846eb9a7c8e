/*
 * Writes a byte array to a path, replacing any earlier content, and turns a failed open, a short
 * write or a failed flush into a RunError that names the path.
 */
#include "pagecast/export/output_file.h"

#include "pagecast/export/run_error.h"

#include <QFile>

namespace pagecast {

void writeOutputFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw RunError{"EFCreateError", QString("Cannot create file \"%1\". %2").arg(path, file.errorString())};
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw RunError{"EWriteError", QString("Stream write error: \"%1\". %2").arg(path, file.errorString())};
}

}  // namespace pagecast
