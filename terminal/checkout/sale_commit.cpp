/*
 * Writes a settled sale into the store as one transaction. CommitSale opens a TransactionScope,
 * builds a SaleCommitRun that fixes the amounts up front, and calls writeSale. writeSale sends the
 * member, stored-value, discount, detail, counter and payment statements in order on a single
 * query, then calls sp_mdsale. The bracket is committed only when the procedure answers
 * kSpMdsaleAccepted. A refusal or a thrown error returns before that commit and becomes a
 * CommitOutcome instead of escaping.
 */
#include "terminal/checkout/sale_commit.h"

#include "terminal/checkout/commit_amounts.h"
#include "terminal/checkout/commit_line_discount.h"
#include "terminal/checkout/commit_statements.h"
#include "terminal/checkout/tender.h"
#include "terminal/sale/sale_entry_state.h"
#include "terminal/sale/sale_items.h"
#include "terminal/sale/sale_line.h"
#include "terminal/session/database_error.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/store_routines.h"
#include "terminal/session/store_values.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"
#include "terminal/session/transaction_scope.h"

#include <QList>
#include <QSqlQuery>
#include <QStandardItemModel>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

// Passed to sp_mdsale as its last argument.
constexpr int kSaleFlag = 1;
// Bound as :J, the inorout column of the payment row.
constexpr int kSaleInOrOut = 1;

using Parameter = std::pair<const char *, QVariant>;

// Every text parameter goes through here, so an unset field such as a missing member id is sent as
// an empty string, never as a null QString.
QVariant text(const QString &value)
{
    return value.isNull() ? QStringLiteral("") : value;
}

QVariant money(Currency value)
{
    return moneyParameter(value);
}

// One commit's statements, sent one after another on one query of the shared connection.
class SaleCommitRun {
public:
    SaleCommitRun(Tdm &dm, const TerminalContext &context, const SaleEntryState &sale,
                  const Tender &tender)
        : dm_(dm), context_(context), sale_(sale), tender_(tender),
          amounts_(commitAmounts(tender, context.bankrate)), query_(dm.UniConnection1())
    {
    }

    // Everything up to the procedure's answer, inside the open bracket.
    int writeSale()
    {
        // The order matters. The discount edits the working lines before they are copied, the zk
        // sum reads the detail rows just copied, and the working lines are deleted only after
        // both.
        if (sale_.member.identified)
            recordMemberConsumption();
        if (tender_.FStoredValue > Currency())
            debitStoredValue();
        if (tender_.FDiscount > Currency())
            putDiscountOntoLines();
        copyLinesToDetail();
        const Currency memberDiscount = detailMemberDiscount();
        run(kDeleteCommittedLines, {{":A", text(sale_.saleNumber)}});
        addToCounters();
        insertPayment(memberDiscount);
        // The answer is returned unchecked; CommitSale compares it with kSpMdsaleAccepted. The
        // sale number and ids are sent as integers, so text that does not read as a number becomes
        // 0.
        return sp_mdsale(dm_, sale_.saleNumber.toLongLong(), context_.bankid.toInt(),
                         context_.houseid.toInt(), kSaleFlag);
    }

private:
    void run(const Statement &statement, std::initializer_list<Parameter> parameters)
    {
        // Every statement reuses query_, so each call replaces the previous prepared statement.
        prepareStatement(dm_, query_, statement);
        for (const auto &[placeholder, value] : parameters)
            query_.bindValue(QLatin1String(placeholder), value);
        executeStatement(query_);
    }

    QString memberCard() const
    {
        // Without an identified member, the stored-value statements and the payment row get an
        // empty card number.
        return sale_.member.identified ? sale_.member.code : QString();
    }

    void recordMemberConsumption()
    {
        run(kInsertMemberConsumption, {{":A", text(sale_.member.id)},
                                       {":B", text(sale_.saleNumber)},
                                       {":C", money(amounts_.net)},
                                       {":D", money(amounts_.lineDiscount)},
                                       {":E", text(context_.macid)},
                                       {":F", text(context_.posid)},
                                       {":G", money(amounts_.points)}});
        // Points are the net rounded to a whole number: a net of 12.5 gives 12 points, since ties
        // go to even.
        run(kAddMemberPoints, {{":A", money(amounts_.points)}, {":C", text(sale_.member.id)}});
    }

    void debitStoredValue()
    {
        run(kDebitStoredValueCard,
            {{":A", money(tender_.FStoredValue)}, {":B", text(memberCard())}});
        run(kInsertStoredValueMovement, {{":a", text(context_.macid)},
                                         {":b", text(context_.posid)},
                                         {":c", text(context_.operatorId)},
                                         {":d", text(memberCard())},
                                         {":e", money(tender_.FStoredValue)}});
    }

    // The edits go through the sale-lines dataset's own statements, inside this bracket, so a
    // commit that does not go through leaves the lines as they were.
    void putDiscountOntoLines()
    {
        const std::unique_ptr<QStandardItemModel> items = loadSaleItems(dm_, sale_.saleNumber);
        QList<SaleLine> lines;
        for (int row = 0; row < items->rowCount(); ++row)
            lines.append(saleLineAt(*items, row));
        // Sorted by numeric id so that "first" and "last" in linesCarryingDiscount follow id
        // order: ids 9 and 10 sort as 9, 10, not in the text order 10, 9.
        std::stable_sort(lines.begin(), lines.end(), [](const SaleLine &a, const SaleLine &b) {
            return a.id.toLongLong() < b.id.toLongLong();
        });
        // Only the returned lines are written back, each under its own id. Less settings other
        // than "1" and "2" write nothing here.
        for (const SaleLine &line : linesCarryingDiscount(lines, context_.Less, tender_.FDiscount,
                                                          amounts_.discountRate))
            postEditedSaleLine(dm_, line, line.id);
    }

    void copyLinesToDetail()
    {
        // Setting "3" with a discount applies the rate during the copy instead of editing the
        // lines beforehand. Every other case copies the lines as they stand, which for settings
        // "1" and "2" are already edited.
        if (context_.Less == QLatin1String("3") && tender_.FDiscount > Currency())
            run(kCopyLinesToDetailAtRate, {{":u", money(amounts_.discountRate)},
                                           {":u2", money(amounts_.discountRate)},
                                           {":B", text(context_.workid)},
                                           {":A", text(sale_.saleNumber)}});
        else
            run(kCopyLinesToDetail,
                {{":B", text(context_.workid)}, {":A", text(sale_.saleNumber)}});
    }

    Currency detailMemberDiscount()
    {
        run(kReadDetailMemberDiscount, {{":A", text(sale_.saleNumber)}});
        // With no row the sum is zero. finish releases the read result before query_ is prepared
        // for the next statement.
        const Currency sum = query_.next() ? readMoney(query_.value(0)) : Currency();
        query_.finish();
        return sum;
    }

    void addToCounters()
    {
        // Cash kept goes into xj, the card amount into yhk and stored value into czk. The day
        // summary below takes the same amounts.
        run(kAddSaleToTerminal, {{":cu", money(amounts_.net)},
                                 {":b", money(tender_.FStoredValue)},
                                 {":c", money(tender_.FBankCard)},
                                 {":d", money(amounts_.cashKept)},
                                 {":e", money(amounts_.quantity)},
                                 {":x", money(tender_.FDiscount)},
                                 {":a", text(context_.hardid)}});
        run(kAddSaleToDay, {{":e", money(amounts_.net)},
                            {":f", money(amounts_.cashKept)},
                            {":g", money(tender_.FBankCard)},
                            {":h", money(tender_.FStoredValue)},
                            {":i", money(amounts_.quantity)},
                            {":a", money(amounts_.net)},
                            {":x", money(tender_.FDiscount)},
                            {":b", text(context_.workid)},
                            {":c", text(context_.hardid)},
                            {":d", text(context_.dateno)}});
    }

    void insertPayment(Currency memberDiscount)
    {
        // :cid is the partner id only for wholesale sales and the text "0" otherwise; :A4 is
        // always empty.
        run(kInsertSalePayment,
            {{":cid", text(sale_.wholesale ? sale_.partnerId : QStringLiteral("0"))},
             {":A1", text(context_.macid)},
             {":A", text(sale_.saleNumber)},
             {":B", text(context_.posid)},
             {":C", text(context_.operatorId)},
             {":D", money(amounts_.net)},
             {":E", money(tender_.FDiscount)},
             {":F", money(amounts_.received)},
             {":G", money(memberDiscount)},
             {":H", text(memberCard())},
             {":I", money(amounts_.change)},
             {":J", kSaleInOrOut},
             {":A0", money(tender_.FCash)},
             {":A2", money(tender_.FStoredValue)},
             {":A3", money(tender_.FBankCard)},
             {":A4", text(QString())},
             {":cb", money(amounts_.cost)},
             {":sl", money(amounts_.quantity)},
             {":WK", text(context_.workid)},
             {":byid", text(context_.buyid)},
             {":ra", money(context_.bankrate)},
             {":bfkin", money(amounts_.bankCardIn)}});
    }

    // References to objects the caller owns, so the run must not outlive the CommitSale call that
    // creates it.
    Tdm &dm_;
    const TerminalContext &context_;
    const SaleEntryState &sale_;
    const Tender &tender_;
    // Computed once in the constructor, so every statement binds the same amounts.
    const CommitAmounts amounts_;
    // Built on the shared connection after CommitSale has opened the bracket, so every statement
    // runs inside it.
    QSqlQuery query_;
};

}  // namespace

CommitOutcome CommitSale(Tdm &dm, const TerminalContext &context, const SaleEntryState &sale,
                         const Tender &tender)
{
    try {
        requireOpen(dm);
        TransactionScope bracket(dm);
        SaleCommitRun commit(dm, context, sale, tender);
        // A refusal returns before bracket.commit(), so none of the writes above is kept.
        if (commit.writeSale() != kSpMdsaleAccepted)
            return {CommitResult::Refused, {}};
        bracket.commit();
        return {CommitResult::Committed, {}};
    } catch (const DatabaseError &error) {
        return {CommitResult::Failed, error.message};
    } catch (const std::exception &error) {
        // The message of any other std::exception is read in the local 8-bit encoding.
        return {CommitResult::Failed, QString::fromLocal8Bit(error.what())};
    }
}
