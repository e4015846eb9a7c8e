#include "terminal/members/tests/member_store.h"

#include "terminal/schema/store_schema.h"
#include "terminal/session/terminal_context.h"

#include <QApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

// Widgets need the one application object of the test binary; it is never destroyed, since
// Qt's own globals may already be gone at exit.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "terminal_members_tests";
    static char *argv[] = {name, nullptr};
    if (!QApplication::instance())
        new QApplication(argc, argv);
}

}  // namespace

void MemberStoreTest::SetUp()
{
    ensureApplication();
    ASSERT_TRUE(dir.isValid());
    const QString connection = QStringLiteral("member-store-setup");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(dir.filePath(QStringLiteral("store.db")));
        ASSERT_TRUE(db.open());
        QString error;
        ASSERT_TRUE(createEmbeddedStore(db, &error)) << error.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    QFile link(dir.filePath(QStringLiteral("Link.ini")));
    ASSERT_TRUE(link.open(QIODevice::WriteOnly));
    link.write("[POS]\r\nEmbeddedStore=store.db\r\n");
    link.close();

    dm = std::make_unique<Tdm>(dir.path(), serverClock);
    TerminalContext context;
    ASSERT_TRUE(dm->OpenDatabase(context));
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
    ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
}

QSqlQuery MemberStoreTest::sql(const QString &text)
{
    QSqlQuery query(dm->UniConnection1());
    EXPECT_TRUE(query.exec(text)) << query.lastError().text().toStdString();
    return query;
}

QVariant MemberStoreTest::scalar(const QString &text)
{
    QSqlQuery query = sql(text);
    return query.next() ? query.value(0) : QVariant();
}
