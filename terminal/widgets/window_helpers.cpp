#include "terminal/widgets/window_helpers.h"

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
    // A window given its size keeps it; one sized by its layout gets it now, before showing.
    if (!window.testAttribute(Qt::WA_Resized))
        window.adjustSize();
    // The frame is not known before the window is shown; it lies evenly enough around the
    // client area to centre that.
    QRect client(QPoint(), window.size());
    client.moveCenter(area.center());
    window.setGeometry(client);
}

QRect screenArea(const QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

bool isEnter(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool isGridMove(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}
