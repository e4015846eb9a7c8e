#pragma once

#include <QString>

#include <optional>

class QWidget;

// The save dialog of the export buttons: a ".xls" file name, proposed and chosen over the
// window; nothing when the cashier cancels.
class SaveFileChooser {
public:
    virtual ~SaveFileChooser() = default;
    virtual std::optional<QString> chooseSaveFile(QWidget &window, const QString &proposedName) = 0;
};
