#pragma once

#include <QApplication>

// One application object for the whole test binary; windows need it before they exist.
inline QApplication &testApplication()
{
    static int argc = 1;
    static char name[] = "terminal_app_tests";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
