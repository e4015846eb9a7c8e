#pragma once

#include <QString>

#include <functional>

class Prompter;
class TMAIN;
class Tdm;

// The steps that bring the main window from a fresh start (or a handover) to a ready till:
// settings and connection, enrolment, login, the shift, the working context and the window's
// status. It runs when the main window is shown.
class StartupSequence {
public:
    StartupSequence(TMAIN &main, Tdm &dm, Prompter &prompter);

    // The machine's hardware id; empty when it cannot be read.
    std::function<QString()> readHardwareId;

    // True when the till is ready; false when locked, already running, or the program ends.
    bool run();

    // The login dialog ended the program (Alt+F4): the login loop stops asking.
    void loginEndsProgram();

private:
    bool runSteps();
    bool logIn();
    bool settleShift();
    bool prepareWindow();
    bool endProgram(const QString &message);

    TMAIN &main_;
    Tdm &dm_;
    Prompter &prompter_;
    bool running_ = false;
    bool loginEndedProgram_ = false;
};

inline const QString kNoConnectionMessage = QStringLiteral("请检查连接参数文件 Link.ini");
inline const QString kLoginFailedMessage = QStringLiteral("用户登录失败，请检查帐号或者权限!");
inline const QString kNoBusinessMessage = QStringLiteral("不能进行业务操作");
