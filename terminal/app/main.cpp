#include "terminal/app/tmain.h"
#include "terminal/identity/disk_identify.h"
#include "terminal/printing/system_print_devices.h"
#include "terminal/session/clock.h"
#include "terminal/session/instance_lock.h"
#include "terminal/session/program_folder.h"
#include "terminal/session/qt_prompter.h"
#include "terminal/session/tdm.h"

#include <QApplication>

#include <optional>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tillfront"));

    const QString folder = programFolder();
    QtPrompter prompter;
    const InstanceLock lock(folder);
    if (!lock.held()) {
        prompter.show(kAlreadyRunningMessage);
        return 1;
    }
    const SystemClock localClock;
    const SystemClock serverClock;
    const LinuxDiskIdentify disk(folder);
    SystemPrintDevices printDevices(folder);
    // Declared first so that it outlives the windows whose queries run on its connection.
    std::optional<Tdm> dm;

    TMAIN MAIN(folder, localClock, prompter);
    dm.emplace(folder, serverClock);
    prompter.setParent(&MAIN);
    MAIN.useDataModule(TerminalServices{*dm, disk, printDevices});

    MAIN.showMaximized();
    return QApplication::exec();
}
