/*
 * Decides how a terminal begins work for the logged-in operator from its m_poslist row and the
 * server's date. StartShift loads the row, then checks in turn for an unfinished earlier shift, a
 * business date after the server's date, a running shift, and a not-started or closed terminal. A
 * running shift is resumed by the same operator or handed over to another one. A free terminal
 * opens the next planned shift in one transaction. Every path shares the session's single query
 * q1, and each path that succeeds sets context.dateno before the operator-change slip prints.
 */
#include "terminal/shift/start_shift.h"

#include "common/text/byte_fields.h"
#include "terminal/session/database_error.h"
#include "terminal/session/regional_formats.h"
#include "terminal/session/transaction_scope.h"
#include "terminal/shift/shift_states.h"
#include "terminal/shift/shift_statements.h"
#include "terminal/shift/shift_values.h"
#include "terminal/shift/terminal_shift.h"

#include <QSqlQuery>

#include <optional>

namespace {

// Formats with kShortDateFormat, so context.dateno and the dates in messages are written the same
// way.
QString shortDate(QDate date)
{
    return date.toString(kShortDateFormat);
}

// dateno takes the server's date (sysdate), not the terminal's business date (curdate); resume,
// handover and open all set it this way.
void enterShift(ShiftSession &session, const TerminalShift &shift)
{
    session.context.dateno = shortDate(shift.sysdate);
}

int handOver(ShiftSession &session, const TerminalShift &shift)
{
    // The total shown is currM plus startM, the same sum that TerminalShift::softwareTotal gives.
    const QString question = QStringLiteral("你是换班人员 现有收款台总额是: ")
        + amountText(shift.currM + shift.startM) + QStringLiteral(" ,请核对，如无误请进入。");
    // Any answer other than Ok refuses the handover, and nothing is written to the store.
    if (session.prompter.ask(question, QString(), PromptButtons::OkCancel, PromptIcon::None)
        != PromptAnswer::Ok) {
        session.prompter.show(QStringLiteral("你不同意进入"));
        return kShiftRefused;
    }
    QSqlQuery &q = session.dm.q1();
    // kHandShiftOver takes the incoming operator as :a and this terminal's hardid as :b;
    // context.posid and context.workid keep their earlier values.
    session.dm.prepare(q, kHandShiftOver);
    q.bindValue(QStringLiteral(":a"), session.context.operatorId);
    q.bindValue(QStringLiteral(":b"), session.context.hardid);
    if (!q.exec()) {
        reportDatabaseError(session.prompter, q);
        return kShiftRefused;
    }
    // dateno has to be set before the slip prints, because the slip reads it from the context.
    enterShift(session, shift);
    session.slips.PrintOperatorChangeSlip();
    return kShiftReady;
}

// Counter, shift record, day summary and terminal row: all of them or none.
std::optional<QString> writeNewShift(ShiftSession &session, const TerminalShift &shift,
                                     const QString &workid, Currency startMoney)
{
    Tdm &dm = session.dm;
    const TerminalContext &context = session.context;
    QSqlQuery &q = dm.q1();
    // Record dates and times come from the local clock, while the business date comes from the
    // server's sysdate, so near midnight ru_date and dateno can name different days.
    const QDateTime now = session.localClock.now();
    const QString today = shortDate(now.date());
    const QString time = now.toString(kLongTimeFormat);
    const QVariant businessDate = dateParameter(dm.dialect(), shift.sysdate);

    // The counter is raised before it is read, so the value read is the number this shift claims;
    // both statements run inside the caller's transaction.
    dm.prepare(q, kRaiseShiftRecordCounter);
    if (!q.exec())
        return std::nullopt;
    dm.prepare(q, kReadShiftRecordCounter);
    if (!q.exec())
        return std::nullopt;
    // A missing counter row numbers from 1 without a prefix, as the back office expects.
    const bool counted = q.next();
    const QString counter = counted ? q.value(0).toString() : QStringLiteral("1");
    const QString prefix = counted ? q.value(1).toString() : QString();
    // If PadNumber yields nothing, the whole write is abandoned in the same way as a store
    // failure.
    const std::optional<QString> digits = PadNumber(QStringLiteral("0"), counter, 7);
    if (!digits)
        return std::nullopt;

    dm.prepare(q, kInsertShiftRecord);
    // bianhao is the counter row's prefix followed by the padded digits.
    q.bindValue(QStringLiteral(":bianhao"), prefix + *digits);
    q.bindValue(QStringLiteral(":ru_date"), today);
    q.bindValue(QStringLiteral(":ru_datetime"), today + QLatin1Char(' ') + time);
    q.bindValue(QStringLiteral(":login_id"), context.operatorId);
    q.bindValue(QStringLiteral(":login_name"), context.operatorName);
    q.bindValue(QStringLiteral(":person_id"), context.operatorId);
    q.bindValue(QStringLiteral(":person_name"), context.operatorName);
    q.bindValue(QStringLiteral(":contacts_name"), shift.macid);
    q.bindValue(QStringLiteral(":house_id"), context.houseid);
    q.bindValue(QStringLiteral(":house_name"), context.housename);
    q.bindValue(QStringLiteral(":memo"), QStringLiteral("开始:") + time + QStringLiteral("进行中"));
    q.bindValue(QStringLiteral(":memo2"), shift.macid + QStringLiteral(" 销售") + today
                    + QStringLiteral(" 班次:") + workid + QStringLiteral(" 机器:") + shift.posid);
    // Only workid and posid are trimmed here. For example, macid "001", workid " 01" and posid "01
    // " give "001-", then today, then "-01-01".
    q.bindValue(QStringLiteral(":LCID"), shift.macid + QLatin1Char('-') + today + QLatin1Char('-')
                    + workid.trimmed() + QLatin1Char('-') + shift.posid.trimmed());
    // The insert has to return a row, and its first column is taken as the new record's id; an
    // empty id also counts as failure.
    if (!q.exec() || !q.next())
        return std::nullopt;
    const QString buyid = q.value(0).toString();
    if (buyid.isEmpty())
        return std::nullopt;

    // Any summary for this terminal, business date and workid is removed first, so opening the
    // same shift again on the same day still leaves only one summary row.
    dm.prepare(q, kDeleteDaySummary);
    q.bindValue(QStringLiteral(":a"), context.hardid);
    q.bindValue(QStringLiteral(":b"), businessDate);
    q.bindValue(QStringLiteral(":c"), workid);
    if (!q.exec())
        return std::nullopt;

    // The day summary links the shift record through buyid and stores the float as start_money.
    dm.prepare(q, kInsertDaySummary);
    q.bindValue(QStringLiteral(":macid"), shift.macid);
    q.bindValue(QStringLiteral(":posid"), shift.posid);
    q.bindValue(QStringLiteral(":workid"), workid);
    q.bindValue(QStringLiteral(":hardid"), context.hardid);
    q.bindValue(QStringLiteral(":userid"), context.operatorId);
    q.bindValue(QStringLiteral(":start_money"), moneyParameter(startMoney));
    q.bindValue(QStringLiteral(":buyid"), buyid);
    q.bindValue(QStringLiteral(":dateno"), businessDate);
    if (!q.exec())
        return std::nullopt;

    // The terminal row takes the new record id, workid, business date, operator and float in a
    // single update.
    dm.prepare(q, kOpenShiftOnTerminal);
    q.bindValue(QStringLiteral(":a0"), buyid);
    q.bindValue(QStringLiteral(":a"), workid);
    q.bindValue(QStringLiteral(":b"), businessDate);
    q.bindValue(QStringLiteral(":c"), context.operatorId);
    q.bindValue(QStringLiteral(":d"), moneyParameter(startMoney));
    q.bindValue(QStringLiteral(":e"), context.hardid);
    // No row taken: another copy of the till has just opened a shift on this terminal row.
    if (!q.exec() || q.numRowsAffected() != 1)
        return std::nullopt;
    // On success the result set is released here; on each failure the caller finishes the query
    // instead.
    q.finish();
    return buyid;
}

int openNextShift(ShiftSession &session, const TerminalShift &shift)
{
    Tdm &dm = session.dm;
    QSqlQuery &q = dm.q1();
    // The planned shift is looked up by context.macid, not by hardid, and only the first row
    // returned is used.
    dm.prepare(q, kFindNextPlannedShift);
    q.bindValue(QStringLiteral(":a"), session.context.macid);
    if (!q.exec()) {
        reportDatabaseError(session.prompter, q);
        return kShiftRefused;
    }
    if (!q.next()) {
        q.finish();
        session.prompter.show(QStringLiteral("没有找到当日的班次:  ") + shortDate(shift.curdate));
        return kShiftRefused;
    }
    const QString workid = q.value(QStringLiteral("workid")).toString();
    // The query is released before the prompt, so q1 is free for writeNewShift afterwards.
    q.finish();

    const std::optional<QString> typed = session.prompter.input(
        QStringLiteral("确认"), QStringLiteral("进入 ") + workid + QStringLiteral("  请输入零用金"),
        QString());
    // Cancelling the float prompt refuses without showing any message.
    if (!typed)
        return kShiftRefused;
    const std::optional<Currency> startMoney = Currency::parse(*typed);
    // A float of zero is accepted; only text that does not parse, such as "abc", or a negative
    // amount such as "-5" is refused.
    if (!startMoney || *startMoney < Currency()) {
        session.prompter.show(QStringLiteral("你输入的不是金额 ") + *typed);
        return kShiftRefused;
    }

    // A failed new shift is rolled back without a message; the start-up sequence then stops.
    try {
        // The commit runs only after every write has succeeded; an early return or an exception
        // leaves the scope without committing.
        TransactionScope scope(dm);
        if (!writeNewShift(session, shift, workid, *startMoney)) {
            q.finish();
            return kShiftRefused;
        }
        scope.commit();
    } catch (const DatabaseError &) {
        q.finish();
        return kShiftRefused;
    }
    // context.posid is not touched on this path; only dateno and workid change.
    enterShift(session, shift);
    // The slip reads the day summary of the shift just opened.
    session.context.workid = workid;
    session.slips.PrintOperatorChangeSlip();
    return kShiftReady;
}

}  // namespace

// The unfinished-shift check comes first, so a working shift from an earlier day is never resumed
// or handed over. For example, curdate 2026-12-11, sysdate 2026-12-12 and state working return
// kEarlierShiftOpen. A working row with no valid curdate also counts as earlier.
int StartShift(ShiftSession &session)
{
    TerminalContext &context = session.context;
    const std::optional<TerminalShift> shift = loadTerminalShift(session, kReadShiftState);
    if (!shift)
        return kShiftRefused;

    if (shift->businessDateBefore(shift->sysdate) && shift->state == kStateWorking) {
        session.prompter.show(QStringLiteral("存在尚未结存的班次,请先结存 日期:")
                              + shortDate(shift->curdate) + QStringLiteral(" 班次:")
                              + shift->workid);
        return kEarlierShiftOpen;
    }
    if (shift->curdate > shift->sysdate) {
        session.prompter.show(QStringLiteral("系统时间错误了 ! 系统日期：") + shortDate(shift->sysdate)
                              + QStringLiteral("  软件日期 ") + shortDate(shift->curdate));
        return kServerDateBeforeBusinessDate;
    }
    if (shift->state == kStateWorking) {
        // Operator ids are compared after trimming, so "7 " and "7" count as the same operator,
        // and that operator resumes the shift.
        if (shift->userid.trimmed() != context.operatorId.trimmed())
            return handOver(session, *shift);
        enterShift(session, *shift);
        // Resuming copies posid and workid from the terminal row into the context.
        context.posid = shift->posid;
        context.workid = shift->workid;
        return kShiftReady;
    }
    // A not-started terminal and a closed one both open the next planned shift; any other state
    // string is refused without a message.
    if (shift->state == kStateNotStarted || shift->state == kStateClosed)
        return openNextShift(session, *shift);
    return kShiftRefused;
}
