#pragma once

#include "terminal/identity/testing/fixed_disk_identify.h"
#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"
#include "terminal/session/testing/scripted_prompter.h"

#include <QTemporaryDir>

#include <memory>

// An embedded store in a temporary program folder with the tables this module reads, opened
// through the data module as the terminal opens it.
class IdentityStore {
public:
    static constexpr const char *kHardid = "WD-WCC4N7KX1234";

    IdentityStore();

    Tdm &dm() { return *dm_; }
    void exec(const QString &sql);
    qint64 count(const QString &sql);
    QString text(const QString &sql);

    void registerTerminal();
    // An operator row with the digest of the password; a null quanxian6 stays null.
    void addOperator(int id, const QString &code, const QString &name, const QString &password,
                     int ispos, const QString &quanxian6);

    TerminalContext context;
    ScriptedPrompter prompter;
    FixedDiskIdentify disk{FixedDiskIdentify::blockWithSerial(kHardid)};

private:
    QTemporaryDir dir_;
    SettableClock serverClock_;
    std::unique_ptr<Tdm> dm_;
};
