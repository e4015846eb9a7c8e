#pragma once

#include <QColor>
#include <QFont>
#include <QPen>
#include <QString>

// The printer's current font and pen as the methods set them by their codes.
namespace ticketprint {

struct FontSetting {
    QString family = QStringLiteral("宋体");
    int pointSize = 9;
    QColor color = Qt::black;
    int styleCode = -1;  // plain

    QFont font() const;
};

struct PenSetting {
    int width = 1;
    int styleCode = 0;

    QPen pen() const;
};

// Only the low byte of a style code counts.
Qt::PenStyle penStyle(int code);

}  // namespace ticketprint
