#pragma once

#include "common/money/currency.h"

#include <QString>

// The terminal's working context, owned by the main window and read by every part of the till.
struct TerminalContext {
    // Operator
    QString operatorId;
    QString operatorCode;
    QString operatorName;
    QString operatorPassword;  // as typed; memory only

    // Terminal
    QString hardid;
    QString macid;
    QString posid;
    QString workid;
    QString buyid;
    QString dateno;

    // Store profile
    QString bankid;
    QString bankname;
    QString houseid;
    QString housename;
    QString macaddr;
    QString mactel;
    QString prend0;
    QString prend1;
    QString mactips;
    Currency bankrate;

    // Settings
    QString Printport;
    QString isusb;
    QString Printername;
    QString Less;
};
