/*
 * Writes one return to the store. CommitReturn takes a new number from the sale counter, opens a
 * TransactionScope and drives a ReturnCommitRun through its steps in order: return rows, counters,
 * payment, then sp_mdsale. The bracket is committed only when the procedure answers
 * kSpMdsaleAccepted; every other exit leaves it uncommitted. ReturnCommitRun binds named
 * parameters and runs each statement on query_ over the shared connection, except the returnable
 * check, which uses dm's q1. Store errors and any std::exception become a Failed outcome carrying
 * the number if one was taken.
 */
#include "terminal/returns/return_commit.h"

#include "terminal/returns/return_statements.h"
#include "terminal/sale/line_ids.h"
#include "terminal/sale/sale_number.h"
#include "terminal/session/clock.h"
#include "terminal/session/database_error.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/store_routines.h"
#include "terminal/session/store_values.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"
#include "terminal/session/transaction_scope.h"

#include <QSqlQuery>

#include <exception>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

// The flag sp_mdsale receives for a return.
constexpr int kReturnFlag = 2;
// Bound to :J of the payment record.
constexpr int kReturnInOrOut = 2;

using Parameter = std::pair<const char *, QVariant>;

// A null QString is bound as an empty string, not as a null value.
QVariant text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

QVariant money(Currency value)
{
    return moneyParameter(value);
}

QString notRecorded(const QString &reason)
{
    return QStringLiteral("本次退货没有记录：") + reason;
}

// One return's statements on the shared connection, inside the caller's bracket.
class ReturnCommitRun {
public:
    ReturnCommitRun(Tdm &dm, const TerminalContext &context, LineIds &ids,
                    const Clock &localClock, QString returnNumber, const PendingReturn &pending)
        : dm_(dm), context_(context), ids_(ids), localClock_(localClock),
          returnNumber_(std::move(returnNumber)), pending_(pending), query_(dm.UniConnection1())
    {
    }

    // The return rows; the first row whose goods are no longer returnable stops the run.
    std::optional<QString> writeRows()
    {
        for (const ReturnLine &line : pending_.lines) {
            // Lines with a quantity of zero or less are skipped entirely: no id, no cost and no
            // row.
            if (line.quantity <= Currency())
                continue;
            // The line id is drawn before the returnable check.
            const QString id = ids_.NewLineId();
            // The cost accumulates for the payment's :cb. For example, cb 3.50 × quantity 2 adds
            // 7.00.
            cost_ += line.cb * line.quantity;
            // Rows written before this one are still in the uncommitted transaction, and the item
            // name goes back to CommitReturn.
            if (!lowerReturnable(line))
                return line.spname;
            insertRow(line, id);
        }
        return std::nullopt;
    }

    void addToCounters()
    {
        const ReturnTotals &totals = pending_.totals;
        // The terminal's counters are keyed by hardid; the refund is bound twice, to :cu and to
        // :d.
        run(query_, kSubtractReturnFromTerminal, {{":cu", money(totals.refund)},
                                                  {":d", money(totals.refund)},
                                                  {":e", money(totals.quantity)},
                                                  {":a", text(context_.hardid)}});
        // The day's counters are keyed by workid, hardid and dateno.
        run(query_, kAddReturnToDay, {{":e", money(totals.refund)},
                                      {":x", money(totals.quantity)},
                                      {":m", money(totals.refund)},
                                      {":b", text(context_.workid)},
                                      {":c", text(context_.hardid)},
                                      {":d", text(context_.dateno)}});
    }

    // Refunds are paid in cash.
    void insertPayment()
    {
        const ReturnTotals &totals = pending_.totals;
        // The refund goes to :D, :F and :A0, the other amounts are zero, and :cb carries the cost
        // summed in writeRows, so this must run after writeRows.
        run(query_, kInsertReturnPayment, {{":A1", text(context_.macid)},
                                           {":A", text(returnNumber_)},
                                           {":B", text(context_.posid)},
                                           {":C", text(context_.operatorId)},
                                           {":D", money(totals.refund)},
                                           {":E", money(Currency())},
                                           {":F", money(totals.refund)},
                                           {":G", money(Currency())},
                                           {":H", text(QString())},
                                           {":I", money(Currency())},
                                           {":J", kReturnInOrOut},
                                           {":A0", money(totals.refund)},
                                           {":A2", money(Currency())},
                                           {":A3", money(Currency())},
                                           {":A4", text(QString())},
                                           {":cb", money(cost_)},
                                           {":sl", money(totals.quantity)},
                                           {":WK", text(context_.workid)},
                                           {":byid", text(context_.buyid)},
                                           {":ra", money(Currency())},
                                           {":bfkin", money(Currency())}});
    }

    int callProcedure()
    {
        // The return number and the context's bank and house ids are passed as integers.
        return sp_mdsale(dm_, returnNumber_.toLongLong(), context_.bankid.toInt(),
                         context_.houseid.toInt(), kReturnFlag);
    }

private:
    void run(QSqlQuery &query, const Statement &statement,
             std::initializer_list<Parameter> parameters)
    {
        // Each statement is prepared, then every parameter is bound, then it is executed.
        prepareStatement(dm_, query, statement);
        for (const auto &[placeholder, value] : parameters)
            query.bindValue(QLatin1String(placeholder), value);
        executeStatement(query);
    }

    // Another till's return of the same row may have come first: the row is lowered only
    // while enough is left.
    bool lowerReturnable(const ReturnLine &line)
    {
        // This check uses q1 rather than query_. finish releases q1's result so the next row can
        // reuse it.
        QSqlQuery &q1 = dm_.q1();
        run(q1, kLowerReturnable, {{":a", money(line.quantity)},
                                   {":b", text(line.id)},
                                   {":a2", money(line.quantity)}});
        // Any affected-row count other than exactly one is taken as not lowered.
        const bool lowered = q1.numRowsAffected() == 1;
        q1.finish();
        return lowered;
    }

    void insertRow(const ReturnLine &line, const QString &id)
    {
        // One timestamp is bound to both :optime and :sj.
        const QVariant now = dateTimeParameter(dm_.dialect(), localClock_.now());
        run(query_, kInsertReturnRow, {{":saleid", text(returnNumber_)},
                                       {":id", id},
                                       {":macid", text(context_.macid)},
                                       {":posid", text(context_.posid)},
                                       {":workid", text(context_.workid)},
                                       {":goodid", line.goodid},
                                       {":spcode", text(line.spcode)},
                                       {":spname", text(line.spname)},
                                       {":unit", text(line.unit)},
                                       {":cb", money(line.cb)},
                                       {":dj", money(line.price)},
                                       {":sl", money(line.quantity)},
                                       {":je", money(line.refund)},
                                       {":optime", now},
                                       {":sj", now},
                                       {":sfcx", QStringLiteral("退货")}});
    }

    Tdm &dm_;
    const TerminalContext &context_;
    LineIds &ids_;
    const Clock &localClock_;
    const QString returnNumber_;
    const PendingReturn &pending_;
    QSqlQuery query_;
    // Starts at Currency() and grows only in writeRows.
    Currency cost_;
};

}  // namespace

ReturnOutcome CommitReturn(Tdm &dm, const TerminalContext &context, LineIds &ids,
                           const Clock &localClock, const PendingReturn &pending)
{
    // Declared outside the try so the catch blocks can report a number already taken.
    QString returnNumber;
    try {
        requireOpen(dm);
        QString error;
        // A failed number read returns before any transaction opens, with the counter's error
        // text.
        const std::optional<QString> number = NextSaleNumber(dm.programFolder(), &error);
        if (!number)
            return {ReturnResult::Failed, {}, notRecorded(error)};
        returnNumber = *number;

        // The bracket opens only after a number is held.
        TransactionScope bracket(dm);
        ReturnCommitRun commit(dm, context, ids, localClock, returnNumber, pending);
        // The message names the first item that is no longer returnable.
        if (const std::optional<QString> item = commit.writeRows())
            return {ReturnResult::NotReturnable, returnNumber,
                    QStringLiteral("“%1”的可退数量已不足（可能已在别处退货），本次退货没有记录！")
                        .arg(*item)};
        commit.addToCounters();
        commit.insertPayment();
        if (commit.callProcedure() != kSpMdsaleAccepted)
            return {ReturnResult::Refused, returnNumber, {}};
        // This is the only path that commits.
        bracket.commit();
        return {ReturnResult::Committed, returnNumber, {}};
    } catch (const DatabaseError &error) {
        return {ReturnResult::Failed, returnNumber, notRecorded(error.message)};
    } catch (const std::exception &error) {
        // what() is decoded with the local 8-bit encoding.
        return {ReturnResult::Failed, returnNumber, notRecorded(QString::fromLocal8Bit(error.what()))};
    }
}
