// tillfront-hardid
// Prints the hardware id this machine's terminal is known by (empty when the disk serial
// cannot be read), so a store can register it before the first start.

#include "terminal/identity/disk_identify.h"
#include "terminal/identity/hardware_id.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << ReadHardwareId(LinuxDiskIdentify()) << '\n';
    return 0;
}
