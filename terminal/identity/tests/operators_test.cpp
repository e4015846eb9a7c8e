/*
 * Checks the operator rules against IdentityStore rows. It covers PasswordDigest's fixed outputs,
 * which codes LookupOperator finds and whether it allows or refuses them, and the ninth-character
 * rule of HasReturnRight. It also checks that ChangePassword writes the digest and updates the
 * context only when the store is open.
 */
#include "identity_store.h"

#include "terminal/session/database_error.h"
#include "terminal/identity/operators.h"
#include "terminal/identity/password_digest.h"
#include "terminal/session/testing/test_application.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// Known MD5 values in upper-case hex. The null password gives the MD5 of no bytes, and the Chinese
// case pins the bytes hashed to the GBK encoding.
TEST(PasswordDigest, UpperCaseMd5OfTheGbkBytes)
{
    const struct {
        QString password;
        const char *digest;
    } cases[] = {
        {QString(), "D41D8CD98F00B204E9800998ECF8427E"},
        {QStringLiteral("abc"), "900150983CD24FB0D6963F7D28E17F72"},
        {QStringLiteral("123456"), "E10ADC3949BA59ABBE56E057F20F883E"},
        {QStringLiteral("密码"), "D2293E30F0C964C5F6242486AA8A483C"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PasswordDigest(c.password), QLatin1String(c.digest)) << c.digest;
}

// Only operators with ispos 1, plus the admin row, are found; a back-office code with ispos 0 is
// Unknown. A quanxian6 such as "011111111" gives Refused, while null, empty or "1" give Allowed.
// Codes match regardless of letter case, with trailing blanks ignored on either side, as "c03 "
// and "c08" against the stored "c08  " show. A leading blank or a tab makes the code Unknown.
TEST(LookupOperator, AdministratorOrTerminalOperatorsWithoutADenial)
{
    IdentityStore store;
    store.addOperator(1, QStringLiteral("admin"), QStringLiteral("管理员"), QStringLiteral("1"), 0,
                      QStringLiteral("111111111"));
    store.addOperator(2, QStringLiteral("back"), QStringLiteral("后台"), QStringLiteral("2"), 0,
                      QStringLiteral("111111111"));
    store.addOperator(3, QStringLiteral("c03"), QStringLiteral("张三"), QStringLiteral("3"), 1,
                      QStringLiteral("011111111"));
    store.addOperator(4, QStringLiteral("c04"), QStringLiteral("李四"), QStringLiteral("4"), 1, QString());
    store.addOperator(5, QStringLiteral("c05"), QStringLiteral("王五"), QStringLiteral("5"), 1,
                      QStringLiteral(""));
    store.addOperator(6, QStringLiteral("c06"), QStringLiteral("赵六"), QStringLiteral("6"), 1,
                      QStringLiteral("1"));
    store.addOperator(8, QStringLiteral("c08  "), QStringLiteral("周八"), QStringLiteral("8"), 1,
                      QStringLiteral("1"));

    const struct {
        const char *code;
        OperatorLookup answer;
        const char *id;
    } cases[] = {
        {"nobody", OperatorLookup::Unknown, ""},
        {"back", OperatorLookup::Unknown, ""},
        {"admin", OperatorLookup::Allowed, "1"},
        {"c03", OperatorLookup::Refused, "3"},
        {"c04", OperatorLookup::Allowed, "4"},
        {"c05", OperatorLookup::Allowed, "5"},
        {"c06", OperatorLookup::Allowed, "6"},
        {"C06", OperatorLookup::Allowed, "6"},
        {"c03 ", OperatorLookup::Refused, "3"},
        {"c06   ", OperatorLookup::Allowed, "6"},
        {" c06", OperatorLookup::Unknown, ""},
        {"c06\t", OperatorLookup::Unknown, ""},
        {"c08", OperatorLookup::Allowed, "8"},
        {"c08 ", OperatorLookup::Allowed, "8"},
    };
    for (const auto &c : cases) {
        // A new record for each case; for Unknown its id stays empty.
        OperatorRecord found;
        EXPECT_EQ(LookupOperator(store.dm(), QLatin1String(c.code), found), c.answer) << c.code;
        EXPECT_EQ(found.id, QLatin1String(c.id)) << c.code;
    }

    // The admin row obeys the same denial. A Refused lookup still fills the record with the name
    // and the stored digest.
    store.exec(QStringLiteral("update login set quanxian6='0' where id=1"));
    OperatorRecord admin;
    EXPECT_EQ(LookupOperator(store.dm(), QStringLiteral("admin"), admin), OperatorLookup::Refused);
    EXPECT_EQ(admin.user_name, QStringLiteral("管理员"));
    EXPECT_EQ(admin.user_pwd, PasswordDigest(QStringLiteral("1")));
}

// Allowed only when quanxian6 has at least nine characters and the ninth is '1'. Eight characters,
// empty or NULL all refuse, and no case shows a prompt.
TEST(HasReturnRight, NinthPermissionCharacterOrTheAdministrator)
{
    const struct {
        const char *what;
        QString quanxian6;
        bool allowed;
    } cases[] = {
        {"ninth is 1", QStringLiteral("000000001"), true},
        {"longer, ninth is 1", QStringLiteral("1111111111111"), true},
        {"ninth is 0", QStringLiteral("111111110"), false},
        {"eight characters", QStringLiteral("11111111"), false},
        {"empty", QStringLiteral(""), false},
        {"null", QString(), false},
    };
    for (const auto &c : cases) {
        // A fresh store for each case, so operator 7 is the only login row.
        IdentityStore store;
        store.addOperator(7, QStringLiteral("c07"), QStringLiteral("孙七"), QStringLiteral("7"), 1,
                          c.quanxian6);
        store.context.operatorId = QStringLiteral("7");
        EXPECT_EQ(HasReturnRight(store.dm(), store.context), c.allowed) << c.what;
        EXPECT_TRUE(store.prompter.shown.empty()) << c.what;
    }
}

// An id without a row is refused. With the login table dropped, id 1 still answers true, so the
// administrator is settled without a query. Id 2 reaches the missing table and throws
// DatabaseError.
TEST(HasReturnRight, AdministratorAlwaysAndAMissingOperatorNever)
{
    IdentityStore store;
    store.context.operatorId = QStringLiteral("42");
    EXPECT_FALSE(HasReturnRight(store.dm(), store.context));

    store.exec(QStringLiteral("drop table login"));
    store.context.operatorId = QStringLiteral("1");
    EXPECT_TRUE(HasReturnRight(store.dm(), store.context));
    store.context.operatorId = QStringLiteral("2");
    EXPECT_THROW(HasReturnRight(store.dm(), store.context), DatabaseError);
}

// On success the context takes the new password and user_pwd holds its digest.
TEST(ChangePassword, StoresTheDigestAndKeepsTheNewPassword)
{
    IdentityStore store;
    store.addOperator(3, QStringLiteral("c03"), QStringLiteral("张三"), QStringLiteral("old"), 1,
                      QStringLiteral("1"));
    store.context.operatorPassword = QStringLiteral("old");
    EXPECT_TRUE(ChangePassword(store.dm(), store.context, QStringLiteral("3"), QStringLiteral("新的")));
    EXPECT_EQ(store.context.operatorPassword, QStringLiteral("新的"));
    EXPECT_EQ(store.text(QStringLiteral("select user_pwd from login where id=3")),
              PasswordDigest(QStringLiteral("新的")));
}

// Tdm is built over a folder that does not exist and is never opened; ChangePassword returns false
// and the context keeps "old".
TEST(ChangePassword, ClosedConnectionChangesNothing)
{
    ensureTestApplication<QApplication>();
    SettableClock clock(QDateTime(QDate(2026, 12, 12), QTime(13, 0)));
    Tdm dm(QStringLiteral("/nonexistent"), clock);
    TerminalContext context;
    context.operatorPassword = QStringLiteral("old");
    EXPECT_FALSE(ChangePassword(dm, context, QStringLiteral("3"), QStringLiteral("new")));
    EXPECT_EQ(context.operatorPassword, QStringLiteral("old"));
}

}  // namespace
