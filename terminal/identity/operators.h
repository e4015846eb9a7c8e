#pragma once

#include <QString>

class Tdm;
struct TerminalContext;

// Statements the store refuses throw DatabaseError from every function here.

struct OperatorRecord {
    QString id;
    QString user_name;
    QString user_pwd;
};

enum class OperatorLookup {
    Unknown = 0,  // no such code, or not allowed on terminals
    Allowed = 1,
    Refused = 2,  // the first permission character is "0"
};

// Finds the operator by code among those allowed on a terminal (the administrator, id 1, or
// ispos = 1); fills the record unless the answer is Unknown.
OperatorLookup LookupOperator(Tdm &dm, const QString &code, OperatorRecord &found);

// Whether the logged-in operator may take returns: the administrator always, anyone else when
// the ninth permission character is "1". Fewer than nine characters grant nothing.
bool HasReturnRight(Tdm &dm, const TerminalContext &context);

// Stores the new password's digest for the operator and keeps the new password as the one
// typed; false when the connection is not open.
bool ChangePassword(Tdm &dm, TerminalContext &context, const QString &operatorId,
                    const QString &newPassword);
