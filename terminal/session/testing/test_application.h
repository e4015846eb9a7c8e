#pragma once

#include <QCoreApplication>

// The one application object of a test binary, made on first use and never destroyed: at exit
// Qt's own globals may already be gone. Binaries with windows ask for a QApplication, before
// anything asks for a plainer one.
template <typename Application = QCoreApplication>
void ensureTestApplication()
{
    static int argc = 1;
    static char name[] = "tillfront-tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new Application(argc, argv);
}
