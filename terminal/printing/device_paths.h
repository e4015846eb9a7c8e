#pragma once

#include <QString>

// Where a Printport text leads on this system: "LPT1"/"LPT1:" ... are /dev/lp0 ...,
// "COM1"/"COM1:" ... are /dev/ttyS0 ..., any other text is a path (relative ones from the
// program folder).
struct DevicePath {
    QString path;
    bool isDeviceName = false;
};

DevicePath resolvePrintport(const QString &name, const QString &programFolder);
