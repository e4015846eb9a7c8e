#include "terminal/shift/terminal_shift.h"

#include "terminal/shift/shift_values.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

std::optional<TerminalShift> readTerminalShift(QSqlQuery &q)
{
    if (!q.next())
        return std::nullopt;
    TerminalShift shift;
    shift.sysdate = readDate(q.value(QStringLiteral("sysdate")));
    shift.curdate = readDate(q.value(QStringLiteral("curdate")));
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
