/*
 * Installs the component in four steps: unpacks the embedded stream, writes it into the folder in
 * place of any earlier copy, checks it is there, and has it register itself. One box is shown for
 * a failure of the first three steps or for success.
 */
#include "printclient/installer/install.h"

#include "printclient/common/message_box.h"
#include "printclient/installer/component_pack.h"
#include "printclient/installer/library_file.h"
#include "printclient/installer/packaging.h"
#include "printclient/installer/self_registration.h"

#include <QFileInfo>

namespace printsetup {

QString systemLibraryFolder()
{
    QString folder = qEnvironmentVariable("PRINTCLIENT_LIBDIR");
    if (folder.isEmpty())
        folder = QStringLiteral("/usr/local/lib");
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

InstallOutcome install(QByteArrayView packed, const QString &folder, printclient::MessageBox &box)
{
    const Unpacked unpacked = unpackLibrary(packed);
    if (!unpacked.ok()) {
        box.show(unpacked.error, kApplicationTitle);
        return InstallOutcome::Failed;
    }
    const QString path = folder + kLibraryFileName;
    const QString writeError = replaceFile(path, unpacked.library);
    if (!writeError.isEmpty()) {
        box.show(writeError, kApplicationTitle);
        return InstallOutcome::Failed;
    }
    // Checked after writing, so a write that reported success but left no file ends as Missing
    // instead of going on to registration.
    if (!QFileInfo::exists(path)) {
        box.show(QStringLiteral("安装失败!"), kApplicationTitle);
        return InstallOutcome::Missing;
    }
    // Refused, no entry and not loadable all map to NotRegistered, and no box is shown for them.
    if (registerServer(path) != Registration::Registered)
        return InstallOutcome::NotRegistered;
    box.show(QStringLiteral("安装成功!"), kApplicationTitle);
    return InstallOutcome::Registered;
}

}  // namespace printsetup
