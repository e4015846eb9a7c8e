#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

// Puts the window's middle on the middle of the area. Its frame is not known before it is
// shown, so the client area is placed: the frame lies around it evenly enough.
inline void centreOn(QWidget &window, const QRect &area)
{
    QRect client(QPoint(), window.size());
    client.moveCenter(area.center());
    window.setGeometry(client);
}

inline QRect screenAreaOf(const QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}
