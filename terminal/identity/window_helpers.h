#pragma once

#include <QFont>
#include <QRect>

class QKeyEvent;
class QLineEdit;
class QWidget;

// "宋体" at the given pixel size; fontconfig stands in an installed CJK face.
QFont songTi(int pixels);

// A password entry that shows "*" for every character.
void maskEntry(QLineEdit &entry);

// Places the window, at its laid-out size, in the middle of the area.
void centreWithin(QWidget &window, const QRect &area);
QRect screenArea(const QWidget &window);

bool isEnter(const QKeyEvent &event);
