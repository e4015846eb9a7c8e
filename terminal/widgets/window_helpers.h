#pragma once

#include <QRect>

class QKeyEvent;
class QLineEdit;
class QWidget;

// A password entry that shows "*" for every character.
void maskEntry(QLineEdit &entry);

// Places the window, at its laid-out size, in the middle of the area.
void centreWithin(QWidget &window, const QRect &area);
QRect screenArea(const QWidget &window);

bool isEnter(const QKeyEvent &event);
