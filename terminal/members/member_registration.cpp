/*
 * Builds proposed member numbers from a timestamp and writes new members. RegisterMember runs the
 * number check and the insert on the session's shared query inside one transaction bracket. It
 * commits only after the insert, so an early return or an exception leaves the bracket
 * uncommitted.
 */
#include "terminal/members/member_registration.h"

#include "terminal/members/member_statements.h"
#include "terminal/session/clock.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/store_values.h"
#include "terminal/session/tdm.h"
#include "terminal/session/transaction_scope.h"

#include <QSqlQuery>

QString NewMemberNumber(const QDateTime &now)
{
    const QTime time = now.time();
    // At 10:15:20 on 4 March 2026 the day of the year is 63, so (62*24+10)*60+15 = 89895, and with
    // second 20 the number is 20268989520.
    const int minuteOfYear = ((now.date().dayOfYear() - 1) * 24 + time.hour()) * 60 + time.minute();
    return QString::number(now.date().year()) + QString::number(minuteOfYear)
        + QString::number(time.second());
}

int RegisterMember(Tdm &dm, const QString &code, const QString &cardType, const QString &name,
                   const QString &telephone, QDate validity, const Clock &localClock)
{
    requireOpen(dm);
    QSqlQuery &q1 = dm.q1();
    TransactionScope bracket(dm);

    prepareStatement(dm, q1, kCountMembersWithNumber);
    bindText(q1, QStringLiteral(":code"), code);
    executeStatement(q1);
    // A count query that returns no row counts as a free number; finish releases the result before
    // returning.
    if (q1.next() && q1.value(0).toInt() > 0) {
        q1.finish();
        return kMemberNumberTaken;
    }

    prepareStatement(dm, q1, kInsertMember);
    bindText(q1, QStringLiteral(":code"), code);
    bindText(q1, QStringLiteral(":name"), name);
    bindText(q1, QStringLiteral(":lxdh"), telephone);
    bindText(q1, QStringLiteral(":cardtype"), cardType);
    q1.bindValue(QStringLiteral(":yxq"), dateParameter(dm.dialect(), validity));
    // The registration time comes from the workstation's clock, not from the server.
    q1.bindValue(QStringLiteral(":zcrq"), dateTimeParameter(dm.dialect(), localClock.now()));
    executeStatement(q1);
    q1.finish();
    bracket.commit();
    return kMemberRegistered;
}
