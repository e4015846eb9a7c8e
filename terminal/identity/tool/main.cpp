// tillfront-hardid
// Prints the hardware id this machine's terminal is known by (empty when the disk serial
// cannot be read), so a store can register it before the first start. Run it with the same
// TILLFRONT_HOME as the terminal: without root rights the serial is that of the disk holding
// the program folder.

#include "terminal/identity/disk_identify.h"
#include "terminal/identity/hardware_id.h"
#include "terminal/session/program_folder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << ReadHardwareId(LinuxDiskIdentify(programFolder())) << '\n';
    return 0;
}
