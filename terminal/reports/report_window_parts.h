#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

// The pieces both sales windows are made of.

QLabel *newLabel(const char *name, const QString &caption, QWidget *parent);
QPushButton *newButton(const char *name, const QString &caption, QWidget *parent);
// "DateTimePicker1": a calendar date in the short date pattern.
QDateEdit *newDatePicker(QWidget *parent);
// "ComboBox1": the shift list, pick-only.
QComboBox *newShiftList(QWidget *parent);

// The day as every statement of the windows takes it: short date text.
QString dateText(const QDateEdit &picker);
// The list refilled with the shifts, standing on the first; the shift text then is the
// selected entry, or empty with no shifts.
void fillShiftList(QComboBox &list, const QStringList &shifts);

// Escape or F4: what leaves a sales window.
bool isLeaveKey(const QKeyEvent &event);
// The widget's keys, and those of the entry, view or list inside it, pass the filter first.
void watchKeys(QWidget &widget, QObject &filter);
