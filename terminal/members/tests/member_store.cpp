/*
 * Fixture plumbing: each test gets a fresh empty store in a temporary directory, opened with the
 * settable server clock. Helpers arrange rows and run raw SQL on the till's own connection.
 */
#include "terminal/members/tests/member_store.h"

#include "terminal/schema/testing/empty_store.h"
#include "terminal/session/testing/test_application.h"

#include <QApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>

void MemberStoreTest::SetUp()
{
    ensureTestApplication<QApplication>();
    ASSERT_TRUE(dir.isValid());
    dm = openEmptyStore(dir.path(), serverClock);
    ASSERT_TRUE(dm->isOpen());
}

void MemberStoreTest::addMember(const Member &member)
{
    QSqlQuery query(dm->UniConnection1());
    query.prepare(QStringLiteral("insert into m_hyda (code, name, lxdh, cardtype, yxq, jf, je, bz, "
                                 "passd) values (:code, :name, :lxdh, :cardtype, :yxq, :jf, :je, 1, '0')"));
    query.bindValue(QStringLiteral(":code"), member.code);
    query.bindValue(QStringLiteral(":name"), member.name);
    query.bindValue(QStringLiteral(":lxdh"), member.lxdh);
    query.bindValue(QStringLiteral(":cardtype"), member.cardtype);
    query.bindValue(QStringLiteral(":yxq"), member.yxq);
    query.bindValue(QStringLiteral(":jf"), member.jf);
    query.bindValue(QStringLiteral(":je"), member.je);
    // A failed ASSERT ends only this helper, and the calling test carries on unless it checks for
    // a fatal failure.
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
}

QSqlQuery MemberStoreTest::sql(const QString &text)
{
    QSqlQuery query(dm->UniConnection1());
    // Uses EXPECT because the helper returns a value; a failed statement is recorded and its query
    // is still returned.
    EXPECT_TRUE(query.exec(text)) << query.lastError().text().toStdString();
    return query;
}

QVariant MemberStoreTest::scalar(const QString &text)
{
    QSqlQuery query = sql(text);
    // No row gives a null QVariant.
    return query.next() ? query.value(0) : QVariant();
}
