/*
 * Looks up a member by card code or telephone and judges validity by the store's own clock.
 * FindMember runs the find statement and copies the first row into a MemberLookup. It then reuses
 * the same query to read the server time. A member whose validity end is missing or already
 * reached comes back as Expired with its state cleared; otherwise it comes back as Found with the
 * flag set. Statement failures surface as DatabaseError.
 */
#include "terminal/members/member_lookup.h"

#include "common/money/number_format.h"
#include "terminal/members/member_statements.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/store_values.h"
#include "terminal/session/tdm.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Points and amount are shown as the store holds them, without trailing zeros.
QString amountText(const QVariant &value)
{
    // A null column gives an empty text rather than zero.
    return value.isNull() ? QString() : formatGeneral(readMoney(value).toDouble());
}

QDateTime serverNow(Tdm &dm, QSqlQuery &query)
{
    prepareStatement(dm, query, kReadMemberCheckTime);
    executeStatement(query);
    if (!query.next())
        throw DatabaseError{QStringLiteral("The store did not answer its time.")};
    return readDateTime(query.value(0));
}

}  // namespace

MemberLookup FindMember(Tdm &dm, const QString &entry)
{
    requireOpen(dm);
    QSqlQuery Query1(dm.UniConnection1());
    prepareStatement(dm, Query1, kFindMember);
    // The same entry fills both placeholders, so it matches a member either by card code or by
    // telephone.
    bindText(Query1, QStringLiteral(":code"), entry);
    bindText(Query1, QStringLiteral(":ph"), entry);
    executeStatement(Query1);
    if (!Query1.next())
        return {};

    // The record is copied out before serverNow prepares a new statement on this query, which
    // discards this result.
    const QSqlRecord row = Query1.record();
    MemberLookup found;
    found.name = row.value(QStringLiteral("name")).toString();
    // A member without an end of validity counts as expired, as a zero date would.
    found.validUntil = readDateTime(row.value(QStringLiteral("yxq")));
    found.member.id = row.value(QStringLiteral("id")).toString();
    found.member.code = row.value(QStringLiteral("code")).toString();
    found.member.points = amountText(row.value(QStringLiteral("jf")));
    found.member.amount = amountText(row.value(QStringLiteral("je")));
    found.member.cardType = row.value(QStringLiteral("cardtype")).toString();

    const QDateTime now = serverNow(dm, Query1);
    // Equality counts as expired: a yxq of 09:30 against a server time of 09:30 is refused, and
    // one millisecond earlier it is accepted.
    if (!found.validUntil.isValid() || now >= found.validUntil) {
        found.outcome = MemberLookup::Outcome::Expired;
        // Only the member fields are cleared; name and validUntil stay so that the caller can
        // still show them.
        found.member = MemberState();
        return found;
    }
    found.outcome = MemberLookup::Outcome::Found;
    found.member.identified = true;
    return found;
}
