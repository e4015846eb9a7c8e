#pragma once

#include <QString>

#include <stdexcept>

// Why a worksheet could not be written. The text is meant for the cashier as it stands.
class SpreadsheetWriteError : public std::runtime_error {
public:
    enum class Kind {
        Range,     // a cell text too long for its record, or a dataset without fields
        Overflow,  // more rows than a worksheet holds
        File,      // the file could not be created or written
    };

    SpreadsheetWriteError(Kind kind, const QString &message)
        : std::runtime_error(message.toStdString()), kind_(kind)
    {
    }

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};
