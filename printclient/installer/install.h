#pragma once

#include <QByteArrayView>
#include <QString>

namespace printclient {
class MessageBox;
}

namespace printsetup {

// The caption of every box the installer shows.
inline const QString kApplicationTitle = QStringLiteral("打印组件");

// The folder the component is installed into, ending in "/": PRINTCLIENT_LIBDIR when set,
// otherwise /usr/local/lib.
QString systemLibraryFolder();

enum class InstallOutcome {
    Registered,     // "安装成功!" was shown
    NotRegistered,  // the library is in place but did not register; nothing was shown
    Missing,        // the library was not there after writing; "安装失败!" was shown
    Failed,         // the resource or the write failed; the error was shown, nothing registered
};

// Unpacks the component from `packed`, puts it into `folder` (which ends in "/") in place of
// any earlier copy, and lets it register itself.
InstallOutcome install(QByteArrayView packed, const QString &folder, printclient::MessageBox &box);

}  // namespace printsetup
