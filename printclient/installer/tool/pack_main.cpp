/*
 * Packs the file named by the first argument into the path named by the second through
 * printsetup::packFile. It needs exactly two arguments after the program name. It exits 2 on wrong
 * usage, 1 with packFile's error and 0 otherwise.
 */
#include "printclient/installer/packaging.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

// Build step: packs the component library into the file the installer embeds.
int main(int argc, char *argv[])
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: printsetup-pack Ticketprint.dll comp.dll\n");
        return 2;
    }
    const QString error = printsetup::packFile(arguments.at(1), arguments.at(2));
    if (!error.isEmpty()) {
        std::fprintf(stderr, "printsetup-pack: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
