#pragma once

#include "terminal/reports/save_file_chooser.h"

// The save dialog itself ("SaveDialog1"): one filter for *.xls files, "xls" added to a name
// typed without it.
class QtSaveFileChooser final : public SaveFileChooser {
public:
    std::optional<QString> chooseSaveFile(QWidget &window, const QString &proposedName) override;
};
