#pragma once

#include <QString>

namespace pagecast {

// Thrown by a failing step of a mode; the console prints kind + ": " + message, then "ERR....".
struct RunError {
    QString kind;
    QString message;
};

}  // namespace pagecast
