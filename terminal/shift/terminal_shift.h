#pragma once

#include "common/money/currency.h"

#include <QDate>
#include <QString>

#include <optional>

class QSqlQuery;
struct ShiftSession;
struct Statement;

// The terminal's row of m_poslist as the shift statements read it, with the server's date.
struct TerminalShift {
    QDate sysdate;
    QDate curdate;  // invalid before the terminal's first shift
    QString state;
    QString macid;
    QString posid;
    QString workid;
    QString userid;
    Currency currM;
    Currency startM;

    bool businessDateBefore(QDate day) const { return !curdate.isValid() || curdate < day; }
    // What the till should hold by the software's count: the float and the money taken.
    Currency softwareTotal() const { return currM + startM; }
};

// The row the query stands before, or nothing when it has none.
std::optional<TerminalShift> readTerminalShift(QSqlQuery &q);

// Runs the statement for this terminal's row. Nothing, after showing why, when the store
// refuses it or the terminal is not registered.
std::optional<TerminalShift> loadTerminalShift(ShiftSession &session, const Statement &statement);
