#include "terminal/app/tmain.h"
#include "terminal/identity/disk_identify.h"
#include "terminal/printing/system_print_devices.h"
#include "terminal/session/clock.h"
#include "terminal/session/program_folder.h"
#include "terminal/session/qt_prompter.h"
#include "terminal/session/tdm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tillfront"));

    const QString folder = programFolder();
    const SystemClock localClock;
    const SystemClock serverClock;
    QtPrompter prompter;

    TMAIN MAIN(folder, localClock, prompter);
    Tdm dm(folder, serverClock);
    const LinuxDiskIdentify disk;
    SystemPrintDevices printDevices(folder);
    prompter.setParent(&MAIN);
    MAIN.useDataModule(TerminalServices{dm, disk, printDevices});

    MAIN.showMaximized();
    return QApplication::exec();
}
