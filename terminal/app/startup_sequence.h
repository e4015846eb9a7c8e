#pragma once

#include <QString>

#include <functional>

class Prompter;
class TMAIN;
class Tdm;

// The steps that bring the main window from a fresh start (or a handover) to a ready till:
// settings and connection, then the window's status. It runs when the main window is shown.
class StartupSequence {
public:
    StartupSequence(TMAIN &main, Tdm &dm, Prompter &prompter);

    // The machine's hardware id; empty when it cannot be read.
    std::function<QString()> readHardwareId;

    // True when the till is ready; false when locked, already running, or the program ends.
    bool run();

private:
    bool runSteps();
    void prepareWindow();
    bool endProgram(const QString &message);

    TMAIN &main_;
    Tdm &dm_;
    Prompter &prompter_;
    bool running_ = false;
};

inline const QString kNoConnectionMessage = QStringLiteral("请检查连接参数文件 Link.ini");
