/*
 * Runs operator queries over the Tdm connection: finding an operator by code, checking the return
 * right in the permission string, and storing a new password's digest. Each function prepares a
 * named statement on one of the connection's two queries, binds its values, executes it and calls
 * finish so that query can be reused. LookupOperator and HasReturnRight begin with requireOpen,
 * whereas ChangePassword checks isOpen and returns false.
 */
#include "terminal/identity/operators.h"

#include "terminal/identity/identity_statements.h"
#include "terminal/identity/password_digest.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/tdm.h"

namespace {

// Zero-based, so the ninth character: "000000001" grants the right, while "00000000", with eight
// characters, grants nothing.
constexpr qsizetype kReturnRightPosition = 8;
const QString kAdministratorId = QStringLiteral("1");

}  // namespace

OperatorLookup LookupOperator(Tdm &dm, const QString &code, OperatorRecord &found)
{
    requireOpen(dm);
    QSqlQuery &q1 = dm.q1();
    prepareStatement(dm, q1, kOperatorLookup);
    bindText(q1, QStringLiteral(":uid"), code);
    executeStatement(q1);
    if (!q1.next()) {
        q1.finish();
        return OperatorLookup::Unknown;
    }
    found.id = q1.value(QStringLiteral("id")).toString();
    found.user_name = q1.value(QStringLiteral("user_name")).toString();
    found.user_pwd = q1.value(QStringLiteral("user_pwd")).toString();
    // Only the exact text "0" refuses; any other value, including an empty or null one, allows.
    const bool refused = q1.value(QStringLiteral("power61")).toString() == QLatin1String("0");
    q1.finish();
    return refused ? OperatorLookup::Refused : OperatorLookup::Allowed;
}

bool HasReturnRight(Tdm &dm, const TerminalContext &context)
{
    // The administrator is recognised by the id text alone, without a query.
    if (context.operatorId == kAdministratorId)
        return true;
    requireOpen(dm);
    QSqlQuery &q2 = dm.q2();
    prepareStatement(dm, q2, kOperatorPermissions);
    bindText(q2, QStringLiteral(":id"), context.operatorId);
    executeStatement(q2);
    // With no row the permissions are empty, so the size check below yields false.
    const QString permissions = q2.next() ? q2.value(0).toString() : QString();
    q2.finish();
    return permissions.size() > kReturnRightPosition
        && permissions[kReturnRightPosition] == QLatin1Char('1');
}

bool ChangePassword(Tdm &dm, TerminalContext &context, const QString &operatorId,
                    const QString &newPassword)
{
    if (!dm.isOpen())
        return false;
    QSqlQuery &q1 = dm.q1();
    prepareStatement(dm, q1, kOperatorPasswordUpdate);
    bindText(q1, QStringLiteral(":A"), operatorId);
    bindText(q1, QStringLiteral(":B"), PasswordDigest(newPassword));
    executeStatement(q1);
    // Set only after executeStatement returns, so if it throws, the context keeps the old
    // password; TCHPWD compares typed text with this plain value.
    context.operatorPassword = newPassword;
    return true;
}
