#pragma once

#include <QString>

#include <stdexcept>

namespace pagecast {

// A failure while binding or preparing a report; the console prints kind and message.
struct ReportError : std::runtime_error {
    ReportError(QString errorKind, QString errorMessage)
        : std::runtime_error(errorMessage.toStdString()), kind(std::move(errorKind)), message(std::move(errorMessage))
    {
    }
    QString kind;
    QString message;
};

}  // namespace pagecast
