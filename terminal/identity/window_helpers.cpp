/*
 * Qt helpers for the till's windows: a password entry masked by a style sheet, centring a window
 * on an area, the available area of a window's screen, and a test that treats Return and Enter as
 * one key.
 */
#include "terminal/identity/window_helpers.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

void maskEntry(QLineEdit &entry)
{
    entry.setEchoMode(QLineEdit::Password);
    entry.setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

void centreWithin(QWidget &window, const QRect &area)
{
    // Layout runs first so that centring uses the window's final size rather than its size before
    // layout.
    window.adjustSize();
    QRect frame(QPoint(), window.size());
    frame.moveCenter(area.center());
    window.move(frame.topLeft());
}

QRect screenArea(const QWidget &window)
{
    // Falls back to the primary screen, and to an empty rectangle when there is no screen at all.
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

bool isEnter(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}
