/*
 * Builds the named widgets both sales windows share, plus small helpers around them. Each
 * constructor gives its widget an object name and a parent, which owns it. The picker's display
 * format and dateText both use kShortDateFormat, so the day shown and the text sent to statements
 * agree.
 */
#include "terminal/reports/report_window_parts.h"

#include "terminal/session/regional_formats.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

QLabel *newLabel(const char *name, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton *newButton(const char *name, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QDateEdit *newDatePicker(QWidget *parent)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(QStringLiteral("DateTimePicker1"));
    picker->setDisplayFormat(kShortDateFormat);
    picker->setCalendarPopup(true);
    return picker;
}

QComboBox *newShiftList(QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(QStringLiteral("ComboBox1"));
    list->setEditable(false);
    return list;
}

QString dateText(const QDateEdit &picker)
{
    return picker.date().toString(kShortDateFormat);
}

void fillShiftList(QComboBox &list, const QStringList &shifts)
{
    list.clear();
    list.addItems(shifts);
    // Index -1 leaves nothing selected when there are no shifts.
    list.setCurrentIndex(shifts.isEmpty() ? -1 : 0);
}

bool isLeaveKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Escape || event.key() == Qt::Key_F4;
}

void watchKeys(QWidget &widget, QObject &filter)
{
    widget.installEventFilter(&filter);
    // findChildren searches all descendants, but only those present at the call; widgets added
    // later get no filter.
    for (QWidget *inside : widget.findChildren<QWidget *>())
        inside->installEventFilter(&filter);
}
