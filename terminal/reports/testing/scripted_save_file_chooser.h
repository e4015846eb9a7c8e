#pragma once

#include "terminal/reports/save_file_chooser.h"

#include <QStringList>

#include <deque>
#include <optional>

// Answers the save dialog from a script and records every name it was asked to propose.
// An unscripted dialog is cancelled.
class ScriptedSaveFileChooser final : public SaveFileChooser {
public:
    // A file name to choose, or nothing to cancel.
    void choose(std::optional<QString> fileName) { answers_.push_back(std::move(fileName)); }

    std::optional<QString> chooseSaveFile(QWidget &, const QString &proposedName) override
    {
        proposed << proposedName;
        if (answers_.empty())
            return std::nullopt;
        const bool cancelled = !answers_.front().has_value();
        const QString fileName = answers_.front().value_or(QString());
        answers_.pop_front();
        if (cancelled)
            return std::nullopt;
        return fileName;
    }

    QStringList proposed;

private:
    std::deque<std::optional<QString>> answers_;
};
