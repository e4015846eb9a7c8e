/*
 * Closes the terminal's running shift. CloseShift loads the shift and its planned end and current
 * server time, then refuses until that end is past. It asks the operator to confirm the software's
 * cash total, through countAgreed or countDeclared, which return either an answer code or the
 * money to record. writeClosedShift then updates the terminal row, the day summary and the shift
 * record inside one TransactionScope, and only a committed close prints the slip.
 */
#include "terminal/shift/close_shift.h"

#include "terminal/session/regional_formats.h"
#include "terminal/session/database_error.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/transaction_scope.h"
#include "terminal/shift/shift_states.h"
#include "terminal/shift/shift_statements.h"
#include "terminal/shift/shift_values.h"
#include "terminal/shift/terminal_shift.h"

#include <QSqlQuery>
#include <QStringList>

#include <optional>
#include <variant>

namespace {

// What the operator declared and how the day summary records it.
struct CountedMoney {
    // The amount the operator counted, written as diff_money.
    Currency entered;
    // The software's own total, written as sum_money.
    Currency sumMoney;
    // The state written to the day summary; it tells an agreed count from a declared one.
    QString dayState;
};

const QString kNothingTyped = QStringLiteral("你没有输入！退出结存操作！");

// Lines are joined with CRLF for the confirmation box; Ok there means the operator agrees with the
// software.
QString summaryText(const TerminalShift &shift, const QString &hardid)
{
    return QStringList{
        QStringLiteral("本机:") + hardid + QStringLiteral(" 日期：")
            + shift.curdate.toString(kShortDateFormat) + QStringLiteral(" 班次 :") + shift.workid
            + QStringLiteral("    可以下班汇总"),
        QStringLiteral("总现金：") + amountText(shift.softwareTotal()),
        QStringLiteral("其中:  "),
        QStringLiteral("零用金: ") + amountText(shift.startM),
        QStringLiteral("现    金: ") + amountText(shift.currM),
        QStringLiteral("确认无误么?"),
    }.join(QStringLiteral("\r\n"));
}

// The amount the operator counted; nothing, after saying so, when the box was cancelled.
std::optional<QString> askCountedTotal(Prompter &prompter, const QString &prompt)
{
    // An empty default, so the operator must type the whole amount.
    const std::optional<QString> typed = prompter.input(QStringLiteral("确认"), prompt, QString());
    if (!typed)
        prompter.show(kNothingTyped);
    return typed;
}

// The operator agrees with the software and must type its total exactly as shown.
std::variant<int, CountedMoney> countAgreed(Prompter &prompter, const TerminalShift &shift)
{
    const QString total = amountText(shift.softwareTotal());
    const std::optional<QString> typed =
        askCountedTotal(prompter, QStringLiteral("请输入本班次的实际收款总额  - 软件统计为：") + total);
    if (!typed)
        return kShiftCloseRefused;
    // Compared untrimmed and as text: "12.5" against a shown "12.50" is refused, even though the
    // value is the same.
    if (*typed != total) {
        prompter.show(QStringLiteral(
            "你已经确认收款总额和实际收款相同,必须输入相同的数值，请重新结存"));
        return kShiftCloseRefused;
    }
    // Both fields take the software total, since the operator typed exactly that amount.
    const Currency entered = shift.softwareTotal();
    return CountedMoney{entered, entered, kDayClosedAgreed};
}

// The operator declares a different amount and confirms it.
std::variant<int, CountedMoney> countDeclared(Prompter &prompter, const TerminalShift &shift)
{
    const QString total = amountText(shift.softwareTotal());
    const std::optional<QString> typed =
        askCountedTotal(prompter, QStringLiteral("请输入本班次的实际收款总额 - 软件统计为：") + total);
    if (!typed)
        return kShiftCloseRefused;
    const QString text = typed->trimmed();
    // Typing the software's own figure here leaves the shift open rather than recording a
    // difference.
    if (text == total)
        return kShiftNotClosed;
    // Checked before anything is written: a word would otherwise close the terminal's shift
    // and then fail on the day summary.
    const std::optional<Currency> entered = Currency::parse(text);
    if (!entered) {
        prompter.show(QStringLiteral("你输入的不是金额 ") + text);
        return kShiftCloseRefused;
    }
    const QString question = QStringLiteral("你输入的收款总额: ") + text
        + QStringLiteral(" 和实际的不同: ") + total + QStringLiteral(" 确定么？");
    // A cancelled confirmation leaves the shift open and writes nothing.
    if (prompter.ask(question, QString(), PromptButtons::OkCancel, PromptIcon::None)
        != PromptAnswer::Ok)
        return kShiftNotClosed;
    return CountedMoney{*entered, shift.softwareTotal(), kDayClosedDeclared};
}

// The find and the write bind the same five keys, so they always address the same summary row.
void bindDaySummaryKeys(QSqlQuery &q, Dialect dialect, const TerminalShift &shift,
                        const QString &hardid)
{
    q.bindValue(QStringLiteral(":a"), shift.macid);
    q.bindValue(QStringLiteral(":b"), shift.posid);
    q.bindValue(QStringLiteral(":c"), shift.workid);
    q.bindValue(QStringLiteral(":d"), dateParameter(dialect, shift.curdate));
    q.bindValue(QStringLiteral(":e"), hardid);
}

// Terminal row, day summary and shift record close together or not at all: a close cut short
// would otherwise leave the shift half-closed for good, with the counted amount lost.
// False when the day summary of the shift is missing; a refused statement throws.
bool writeClosedShift(ShiftSession &session, const TerminalShift &shift, const CountedMoney &money)
{
    Tdm &dm = session.dm;
    const TerminalContext &context = session.context;
    QSqlQuery &q = dm.q1();
    // Every statement below runs inside this bracket; any throw or early return leaves it to the
    // destructor, which rolls back.
    TransactionScope scope(dm);

    prepareStatement(dm, q, kCloseShiftOnTerminal);
    q.bindValue(QStringLiteral(":a"), moneyParameter(shift.currM));
    q.bindValue(QStringLiteral(":b"), context.hardid);
    // Records the shift's current cash as realm and marks the terminal row finished, but this
    // holds only once the bracket commits.
    executeStatement(q);

    prepareStatement(dm, q, kFindDaySummary);
    bindDaySummaryKeys(q, dm.dialect(), shift, context.hardid);
    executeStatement(q);
    const bool found = q.next();
    q.finish();
    // Leaving here without commit rolls back the terminal row update, so a missing summary leaves
    // the shift untouched.
    if (!found)
        return false;

    prepareStatement(dm, q, kWriteCountedMoney);
    q.bindValue(QStringLiteral(":u"), context.operatorId);
    q.bindValue(QStringLiteral(":f"), moneyParameter(money.entered));
    q.bindValue(QStringLiteral(":s"), moneyParameter(money.sumMoney));
    q.bindValue(QStringLiteral(":t"), money.dayState);
    bindDaySummaryKeys(q, dm.dialect(), shift, context.hardid);
    executeStatement(q);

    prepareStatement(dm, q, kEndShiftRecordMemo);
    q.bindValue(QStringLiteral(":id"), context.buyid);
    executeStatement(q);
    q.finish();
    // The one point where all three writes become permanent; a refused commit throws DatabaseError
    // to CloseShift.
    scope.commit();
    return true;
}

}  // namespace

int CloseShift(ShiftSession &session)
{
    const std::optional<TerminalShift> shift = loadTerminalShift(session, kReadShiftToClose);
    if (!shift)
        return kShiftCloseRefused;
    Tdm &dm = session.dm;
    QSqlQuery &q = dm.q1();

    // Reads the planned end, built from the business date plus the shift's end time, and the
    // server's clock in one row, so both come from the store.
    dm.prepare(q, kPlannedShiftEnd);
    q.bindValue(QStringLiteral(":d"), shift->curdate.toString(kShortDateFormat));
    q.bindValue(QStringLiteral(":a"), shift->macid);
    q.bindValue(QStringLiteral(":b"), shift->workid);
    if (!q.exec()) {
        reportDatabaseError(session.prompter, q);
        return kShiftNotClosed;
    }
    // No planned shift for this terminal and shift id: nothing to close against.
    if (!q.next()) {
        q.finish();
        return kShiftNotClosed;
    }
    // The column named startm holds the planned end, and the one named endm holds the server's
    // current time.
    const QDateTime plannedEnd = readDateTime(q.value(QStringLiteral("startm")));
    const QDateTime now = readDateTime(q.value(QStringLiteral("endm")));
    q.finish();

    if (shift->state == kStateClosed || shift->state == kStateNotStarted) {
        session.prompter.show(QStringLiteral("本机没有需要结账的班次!"));
        return kShiftCloseRefused;
    }
    // A shift whose business date is ahead of the server's date, or that has no valid planned end,
    // is not treated as running.
    const bool running = shift->state == kStateWorking && !(shift->curdate > shift->sysdate)
        && plannedEnd.isValid();
    // With a planned end of 13:00, a close at 12:59 is refused with the end time shown.
    if (running && now < plannedEnd) {
        session.prompter.show(QStringLiteral("未到下班时间: ")
                              + plannedEnd.toString(kShortDateFormat + QLatin1Char(' ')
                                                    + kLongTimeFormat));
        return kShiftEndNotReached;
    }
    // Exactly at the planned end, neither branch closes: only a time strictly after it goes on.
    if (!running || !(plannedEnd < now))
        return kShiftNotClosed;

    const bool agreed = session.prompter.ask(summaryText(*shift, session.context.hardid), QString(),
                                             PromptButtons::OkCancel, PromptIcon::None)
        == PromptAnswer::Ok;
    const std::variant<int, CountedMoney> counted =
        agreed ? countAgreed(session.prompter, *shift) : countDeclared(session.prompter, *shift);
    // An int means the counting step stopped, and it has already told the operator why.
    if (const int *refused = std::get_if<int>(&counted))
        return *refused;
    try {
        if (!writeClosedShift(session, *shift, std::get<CountedMoney>(counted)))
            return kShiftNotClosed;
    } catch (const DatabaseError &error) {
        // Releases the shared query, which the refused statement may have left active.
        q.finish();
        reportDatabaseError(session.prompter, error.message);
        return kShiftNotClosed;
    }
    // The slip prints only after the close has committed.
    session.slips.PrintShiftCloseSlip(shift->macid, shift->posid, shift->curdate, shift->workid);
    return kShiftClosed;
}
