/*
 * Builds a throwaway SQLite store with the four tables the identity code reads and places it in a
 * temporary folder, next to a Link.ini that names it. It then opens the store through Tdm with a
 * fixed server clock. The exec, count and text helpers run SQL on the data module's own connection
 * and record a test failure on any error. registerTerminal and addOperator seed the rows the tests
 * rely on.
 */
#include "identity_store.h"

#include "terminal/identity/password_digest.h"
#include "terminal/session/testing/test_application.h"

#include <QApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

// The NOCASE collations make comparisons on these keys and on user_code ignore letter case.
const char *const kTables[] = {
    "CREATE TABLE m_freepos (hardid TEXT COLLATE NOCASE NOT NULL PRIMARY KEY)",
    "CREATE TABLE m_poslist (hardid TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, macid TEXT, "
    "posid TEXT, workid TEXT, buyid INTEGER, state TEXT, curdate TEXT, userid TEXT)",
    "CREATE TABLE m_mac (macid TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, bankid TEXT, "
    "bankname TEXT, macaddr TEXT, mactel TEXT, houseid TEXT, housename TEXT, prend0 TEXT, "
    "prend1 TEXT, bankrate REAL DEFAULT 0, mactips TEXT)",
    "CREATE TABLE login (id INTEGER NOT NULL PRIMARY KEY, user_code TEXT COLLATE NOCASE, "
    "user_name TEXT, user_pwd TEXT, quanxian6 TEXT, ispos INTEGER DEFAULT 0)",
};

// Uses its own named connection inside an inner scope. The QSqlDatabase handle must be gone before
// removeDatabase is called, or Qt reports the connection as still in use.
void createStore(const QString &path)
{
    const QString name = QStringLiteral("identity-store-setup");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        query.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        // On failure, ASSERT_TRUE in this void function ends only createStore, not the constructor
        // that called it.
        for (const char *table : kTables)
            ASSERT_TRUE(query.exec(QString::fromUtf8(table))) << query.lastError().text().toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

IdentityStore::IdentityStore()
    : serverClock_(QDateTime(QDate(2026, 12, 12), QTime(13, 0)))
{
    ensureTestApplication<QApplication>();
    createStore(dir_.filePath(QStringLiteral("store.db")));
    // Link.ini sits in the folder given to Tdm, names the store file relative to that folder, and
    // uses CRLF line ends.
    QFile link(dir_.filePath(QStringLiteral("Link.ini")));
    link.open(QIODevice::WriteOnly);
    link.write("[POS]\r\nEmbeddedStore=store.db\r\n");
    link.close();
    // Tdm is created only after the store and Link.ini exist, then opened with the shared context.
    dm_ = std::make_unique<Tdm>(dir_.path(), serverClock_);
    EXPECT_TRUE(dm_->OpenDatabase(context));
    // A throwaway store needs no durable writes.
    exec(QStringLiteral("PRAGMA synchronous = OFF"));
}

void IdentityStore::exec(const QString &sql)
{
    QSqlQuery query(dm_->UniConnection1());
    EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString();
}

// Returns the first column of the first row as an integer. With no row the expectation fails and
// the invalid value reads as 0.
qint64 IdentityStore::count(const QString &sql)
{
    QSqlQuery query(dm_->UniConnection1());
    EXPECT_TRUE(query.exec(sql) && query.next()) << query.lastError().text().toStdString();
    return query.value(0).toLongLong();
}

// Works like count but returns text; with no row the result is a null QString.
QString IdentityStore::text(const QString &sql)
{
    QSqlQuery query(dm_->UniConnection1());
    EXPECT_TRUE(query.exec(sql) && query.next()) << query.lastError().text().toStdString();
    return query.value(0).toString();
}

// Ties kHardid to terminal 01 on mac '001' with buyid 77, then inserts that mac row with all
// eleven columns in table order.
void IdentityStore::registerTerminal()
{
    exec(QStringLiteral("insert into m_poslist (hardid, macid, posid, workid, buyid) "
                        "values ('%1', '001', '01', '2', 77)").arg(QLatin1String(kHardid)));
    exec(QStringLiteral("insert into m_mac values ('001', '3', '工商银行', '长安街1号', "
                        "'010-1234', '5', '门店仓', '谢谢惠顾', '欢迎再来', 0.0125, '提示')"));
}

void IdentityStore::addOperator(int id, const QString &code, const QString &name,
                                const QString &password, int ispos, const QString &quanxian6)
{
    QSqlQuery query(dm_->UniConnection1());
    query.prepare(QStringLiteral("insert into login values (?, ?, ?, ?, ?, ?)"));
    query.addBindValue(id);
    query.addBindValue(code);
    query.addBindValue(name);
    // The column holds the PasswordDigest of the password, the same form the ChangePassword tests
    // read back.
    query.addBindValue(PasswordDigest(password));
    // A null QString is bound as SQL NULL, while an empty one is stored as '', so tests can tell
    // the two apart.
    query.addBindValue(quanxian6.isNull() ? QVariant() : QVariant(quanxian6));
    query.addBindValue(ispos);
    EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
}
