#pragma once

#include "terminal/shift/shift_session.h"

#include <QString>

#include <functional>

class DiskIdentify;
class SaleEntry;
class StartupView;
class TLogin;

// The steps that bring the main window from a fresh start (or a handover) to a ready till:
// settings and connection, enrolment, login, the shift, the working context and the window's
// status. It runs when the main window is shown.
class StartupSequence {
public:
    StartupSequence(StartupView &view, ShiftSession session, TLogin &login, SaleEntry &sale,
                    const DiskIdentify &disk);

    // The machine's hardware id; empty when it cannot be read.
    std::function<QString()> readHardwareId;

    // True when the till is ready; false when locked, already running, or the program ends.
    bool run();

private:
    bool runSteps();
    bool logIn();
    bool settleShift();
    bool prepareWindow();
    bool endProgram(const QString &message);

    StartupView &view_;
    ShiftSession session_;
    TLogin &login_;
    SaleEntry &sale_;
    const DiskIdentify &disk_;
    bool running_ = false;
};

inline const QString kLoginFailedMessage = QStringLiteral("用户登录失败，请检查帐号或者权限!");
inline const QString kNoBusinessMessage = QStringLiteral("不能进行业务操作");
