#pragma once

#include <QString>

// Thrown by a step of the start-up sequence when a statement fails; the sequence shows the
// text and ends the program rather than leave a window without an operator.
struct StartupError {
    QString message;
};
