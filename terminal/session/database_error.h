#pragma once

#include <QString>

// A statement the store refused; it ends the command that sent it, with the store's message.
struct DatabaseError {
    QString message;
};
