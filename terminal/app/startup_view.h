#pragma once

#include <QString>

// What the start-up sequence shows of the main window besides the sale: the caption, the
// status panels, the window itself, and the end of the program.
class StartupView {
public:
    virtual ~StartupView() = default;

    // FLocked: while the terminal is locked the sequence does not run.
    virtual bool locked() const = 0;
    virtual void showCaption(const QString &caption) = 0;
    virtual void showStatusPanel(int panel, const QString &text) = 0;
    virtual bool windowShown() const = 0;
    virtual void showWindow() = 0;
    // Ends the program once the current event has returned.
    virtual void closeProgram() = 0;
};
