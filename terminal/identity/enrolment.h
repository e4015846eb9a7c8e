#pragma once

#include "terminal/identity/disk_identify.h"

#include <QString>

class Prompter;
class Tdm;
struct TerminalContext;

// Records the machine's hardware id for approval when the store has not seen it yet, then
// looks the terminal up. True when it is registered (macid and posid taken into the context)
// or when the connection is not open; false after showing "尚未注册的机器！".
// A statement the store refuses throws DatabaseError.
bool EnrolTerminal(Tdm &dm, TerminalContext &context, const DiskIdentify &disk, Prompter &prompter);

// What the start-up sequence shows after a refused enrolment, before ending the program.
QString UnregisteredTerminalMessage(const QString &hardid);

// Reads the terminal's row and its store's profile into the context. Stops quietly when the
// connection is not open or a row is missing; a refused statement throws DatabaseError.
void LoadTerminalContext(Tdm &dm, TerminalContext &context);
