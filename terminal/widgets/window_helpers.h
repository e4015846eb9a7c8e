#pragma once

#include <QRect>

class QKeyEvent;
class QLineEdit;
class QWidget;

// A password entry that shows "*" for every character.
void maskEntry(QLineEdit &entry);

// Places the window, at its given or laid-out size, in the middle of the area.
void centreWithin(QWidget &window, const QRect &area);
QRect screenArea(const QWidget &window);

bool isEnter(const QKeyEvent &event);
// Page Up, Page Down, Up and Down: the keys an entry passes on to the grid beside it.
bool isGridMove(const QKeyEvent &event);
