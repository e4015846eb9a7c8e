/*
 * Reads a terminal's m_poslist row into a TerminalShift. loadTerminalShift runs the given
 * statement keyed by the session's hardid on the shared query q1, and readTerminalShift takes the
 * first row by column name. The query is finished before returning. A store error or a missing row
 * is shown through the prompter and reported as nothing.
 */
#include "terminal/shift/terminal_shift.h"

#include "terminal/session/database_error.h"
#include "terminal/session/prompter.h"
#include "terminal/shift/shift_session.h"
#include "terminal/shift/shift_values.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

std::optional<TerminalShift> readTerminalShift(QSqlQuery &q)
{
    // Only the first row is read; any further rows are ignored.
    if (!q.next())
        return std::nullopt;
    TerminalShift shift;
    shift.sysdate = readDate(q.value(QStringLiteral("sysdate")));
    shift.curdate = readDate(q.value(QStringLiteral("curdate")));
    // state is trimmed so that padded values still compare equal to the state constants.
    shift.state = q.value(QStringLiteral("state")).toString().trimmed();
    shift.macid = q.value(QStringLiteral("macid")).toString();
    shift.posid = q.value(QStringLiteral("posid")).toString();
    shift.workid = q.value(QStringLiteral("workid")).toString();
    // The close reads the row without its operator.
    if (q.record().contains(QStringLiteral("userid")))
        shift.userid = q.value(QStringLiteral("userid")).toString();
    shift.currM = readMoney(q.value(QStringLiteral("currM")));
    shift.startM = readMoney(q.value(QStringLiteral("startM")));
    return shift;
}

std::optional<TerminalShift> loadTerminalShift(ShiftSession &session, const Statement &statement)
{
    const QString &hardid = session.context.hardid;
    QSqlQuery &q = session.dm.q1();
    session.dm.prepare(q, statement);
    q.bindValue(QStringLiteral(":a"), hardid);
    if (!q.exec()) {
        reportDatabaseError(session.prompter, q);
        return std::nullopt;
    }
    std::optional<TerminalShift> shift = readTerminalShift(q);
    // The query is finished on both outcomes, so q1 is free for the caller's next statement.
    q.finish();
    if (!shift)
        session.prompter.show(QStringLiteral("尚未注册的机器: ") + hardid);
    return shift;
}
