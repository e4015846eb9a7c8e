/*
 * Registers this machine with the store and loads its terminal settings. EnrolTerminal reads the
 * hardware id into the context, records it when the store has no record of it, and then needs a
 * terminal row for that id. LoadTerminalContext later uses that hardid to read the terminal row,
 * and then uses the macid it found to read the store profile. Every statement reuses the query
 * dm.q1(), binding its one parameter to :A.
 */
#include "terminal/identity/enrolment.h"

#include "terminal/identity/hardware_id.h"
#include "terminal/identity/identity_statements.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/store_values.h"
#include "terminal/session/prompter.h"
#include "terminal/session/tdm.h"

namespace {

const QString kA = QStringLiteral(":A");

QString textOf(const QSqlQuery &query, const QString &column)
{
    return query.value(column).toString();
}

}  // namespace

bool EnrolTerminal(Tdm &dm, TerminalContext &context, const DiskIdentify &disk, Prompter &prompter)
{
    // With no open connection, enrolment is skipped and counts as success.
    if (!dm.isOpen())
        return true;
    context.hardid = ReadHardwareId(disk);

    QSqlQuery &q1 = dm.q1();
    prepareStatement(dm, q1, kFreePosCount);
    bindText(q1, kA, context.hardid);
    executeStatement(q1);
    // An empty result and a count of zero both mean the id is new, so it is inserted.
    const bool waiting = q1.next() && q1.value(0).toLongLong() > 0;
    if (!waiting) {
        prepareStatement(dm, q1, kFreePosInsert);
        bindText(q1, kA, context.hardid);
        executeStatement(q1);
    }

    prepareStatement(dm, q1, kPosListEnrol);
    bindText(q1, kA, context.hardid);
    executeStatement(q1);
    if (!q1.next()) {
        // finish releases the result before returning, because q1 is shared with later statements.
        q1.finish();
        prompter.show(QStringLiteral("尚未注册的机器！"));
        return false;
    }
    context.macid = textOf(q1, QStringLiteral("macid"));
    context.posid = textOf(q1, QStringLiteral("posid"));
    q1.finish();
    return true;
}

QString UnregisteredTerminalMessage(const QString &hardid)
{
    return QStringLiteral("请设置该POS机: ") + hardid + QStringLiteral(" 允许上线");
}

void LoadTerminalContext(Tdm &dm, TerminalContext &context)
{
    // With no open connection, the context is left exactly as it was.
    if (!dm.isOpen())
        return;

    QSqlQuery &q1 = dm.q1();
    prepareStatement(dm, q1, kPosListContext);
    bindText(q1, kA, context.hardid);
    executeStatement(q1);
    if (!q1.next()) {
        q1.finish();
        return;
    }
    context.posid = textOf(q1, QStringLiteral("posid"));
    context.macid = textOf(q1, QStringLiteral("macid"));
    context.buyid = textOf(q1, QStringLiteral("buyid"));
    context.workid = textOf(q1, QStringLiteral("workid"));

    prepareStatement(dm, q1, kMacProfile);
    bindText(q1, kA, context.macid);
    executeStatement(q1);
    // When the profile row is missing, the bank, house and printing fields keep their earlier
    // values, while posid, macid, buyid and workid are already updated.
    if (q1.next()) {
        context.bankid = textOf(q1, QStringLiteral("bankid"));
        context.bankname = textOf(q1, QStringLiteral("bankname"));
        context.macaddr = textOf(q1, QStringLiteral("macaddr"));
        context.mactel = textOf(q1, QStringLiteral("mactel"));
        context.houseid = textOf(q1, QStringLiteral("houseid"));
        context.housename = textOf(q1, QStringLiteral("housename"));
        context.prend0 = textOf(q1, QStringLiteral("prend0"));
        context.prend1 = textOf(q1, QStringLiteral("prend1"));
        // bankrate is read as money through readMoney, not as text like the fields around it.
        context.bankrate = readMoney(q1.value(QStringLiteral("bankrate")));
        context.mactips = textOf(q1, QStringLiteral("mactips"));
    }
    q1.finish();
}
