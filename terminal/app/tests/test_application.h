/*
 * Creates the shared QApplication for widget tests once and returns it.
 */
#pragma once

#include "terminal/session/testing/test_application.h"

#include <QApplication>

inline QApplication &testApplication()
{
    ensureTestApplication<QApplication>();
    return *qApp;
}
