#pragma once

#include <QObject>
#include <QVariant>

// A component's Tag: a spare integer the window keeps on a menu item or a timer.
inline int tagOf(const QObject &object)
{
    return object.property("Tag").toInt();
}

inline void setTag(QObject &object, int tag)
{
    object.setProperty("Tag", tag);
}
