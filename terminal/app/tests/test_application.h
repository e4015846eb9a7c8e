#pragma once

#include <QApplication>

// One application object for the whole test binary; windows need it before they exist.
// It is never destroyed: at exit Qt's own globals may already be gone.
inline QApplication &testApplication()
{
    static int argc = 1;
    static char name[] = "terminal_app_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}
