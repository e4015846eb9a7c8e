/*
 * Runs TransactionScope against a real embedded store in a temporary directory. SetUp writes the
 * store and the Link.ini that points Tdm at it, then opens it. Each test writes through the till's
 * connection and checks the outcome through a separate read-only connection, so only committed
 * rows count.
 */
#include "terminal/session/database_error.h"
#include "terminal/session/tdm.h"
#include "terminal/session/testing/minimal_store.h"
#include "terminal/session/testing/test_application.h"
#include "terminal/session/transaction_scope.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

class TransactionScopeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureTestApplication();
        // The sales table is the only schema the tests need; amount is a fixed text value.
        ASSERT_TRUE(createMinimalStore(
            storePath(), {QStringLiteral("create table sales (id integer primary key, amount text)")}));
        QFile link(dir.filePath(QStringLiteral("Link.ini")));
        ASSERT_TRUE(link.open(QIODevice::WriteOnly));
        // Tdm finds the store through this file, so it must exist before OpenDatabase.
        link.write("[POS]\r\nEmbeddedStore=store.db\r\n");
        link.close();
        ASSERT_TRUE(dm.OpenDatabase(context)) << dm.openFailure().toStdString();
    }

    QString storePath() const { return dir.filePath(QStringLiteral("store.db")); }

    void insert(int id)
    {
        // Goes through the same connection as the shared transaction, so the row joins any open
        // bracket; with none open it commits on its own.
        QSqlQuery q(dm.UniConnection1());
        ASSERT_TRUE(q.exec(QStringLiteral("insert into sales (id, amount) values (%1, '1.00')").arg(id)))
            << q.lastError().text().toStdString();
    }

    // What another process sees: only committed rows.
    QList<int> committedIds() const
    {
        QList<int> ids;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peer"));
            db.setDatabaseName(storePath());
            // Read-only, so this peer can never take a write lock that would disturb the till.
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (db.open()) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("select id from sales order by id"));
                while (q.next())
                    ids << q.value(0).toInt();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("peer"));
        return ids;
    }

    QTemporaryDir dir;
    // The clock is fixed so that server time in the store gives the same answer on every run.
    SettableClock serverClock{QDateTime(QDate(2026, 12, 12), QTime(13, 0))};
    TerminalContext context;
    // Declared after dir and serverClock, which it uses, because members are built in declaration
    // order.
    Tdm dm{dir.path(), serverClock};
};

struct BracketEnding {
    const char *name;
    // How the body of the bracket ends: commit, plain exit, or a throw caught outside the bracket.
    std::function<void(TransactionScope &)> end;
    bool kept;
};

TEST_F(TransactionScopeTest, OnlyACommittedBracketKeepsItsWork)
{
    const BracketEnding endings[] = {
        {"commit", [](TransactionScope &scope) { scope.commit(); }, true},
        {"early return", [](TransactionScope &) {}, false},
        {"refused statement",
         [](TransactionScope &) { throw DatabaseError{QStringLiteral("refused")}; }, false},
    };
    // Ids run on across endings: commit uses 1 and 2, then 3 after; the early return uses 4 and 5,
    // then 6; the refused statement uses 7 and 8, then 9.
    int id = 0;
    for (const BracketEnding &ending : endings) {
        SCOPED_TRACE(ending.name);
        const int first = ++id, second = ++id;
        try {
            TransactionScope scope(dm);
            insert(first);
            insert(second);
            ending.end(scope);
        } catch (const DatabaseError &) {
        }
        // Whatever the ending, no transaction is left open on the shared connection.
        EXPECT_FALSE(dm.UniTransaction1().Active());
        const QList<int> ids = committedIds();
        EXPECT_EQ(ids.contains(first), ending.kept);
        EXPECT_EQ(ids.contains(second), ending.kept);

        // The next statement is on its own, not inside what the bracket left behind.
        const int after = ++id;
        insert(after);
        EXPECT_TRUE(committedIds().contains(after));
    }
}

TEST_F(TransactionScopeTest, AStaleTransactionIsRolledBackBeforeTheNextBracket)
{
    // A transaction started outside any bracket, with row 1 left uncommitted inside it.
    ASSERT_TRUE(dm.UniTransaction1().StartTransaction());
    insert(1);
    {
        TransactionScope scope(dm);
        insert(2);
        scope.commit();
    }
    // Only row 2 survives, so the test requires the bracket to roll back the stale work before it
    // begins.
    EXPECT_EQ(committedIds(), QList<int>{2});

    ASSERT_TRUE(dm.UniTransaction1().StartTransaction());
    insert(3);
    // After a rollback, row 4 commits on its own, and row 3 stays discarded.
    dm.UniTransaction1().RollbackIfActive();
    insert(4);
    EXPECT_EQ(committedIds(), (QList<int>{2, 4}));
}

TEST_F(TransactionScopeTest, AReaderHoldingASnapshotNeverRefusesTheTillsCommit)
{
    insert(1);
    QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
    reader.setDatabaseName(storePath());
    reader.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    ASSERT_TRUE(reader.open());
    {
        QSqlQuery read(reader);
        // Keeps a read transaction open after its first select, so the reader holds a snapshot
        // while the till writes.
        ASSERT_TRUE(read.exec(QStringLiteral("BEGIN")));
        ASSERT_TRUE(read.exec(QStringLiteral("select count(*) from sales")) && read.next());
        EXPECT_EQ(read.value(0).toInt(), 1);
        // Finishing the query releases its statement, but the read transaction stays open until
        // COMMIT.
        read.finish();

        TransactionScope scope(dm);
        insert(2);
        // The till's commit must succeed even though a reader holds an older snapshot.
        EXPECT_NO_THROW(scope.commit());

        ASSERT_TRUE(read.exec(QStringLiteral("select count(*) from sales")) && read.next());
        EXPECT_EQ(read.value(0).toInt(), 1) << "the reader keeps its snapshot";
        read.finish();
        read.exec(QStringLiteral("COMMIT"));
    }
    reader.close();
    // Drops the last handle so that removeDatabase finds the connection unused.
    reader = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    EXPECT_EQ(committedIds(), (QList<int>{1, 2}));
}

}  // namespace
