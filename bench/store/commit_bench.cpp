// The commit of a small write bracket (a sale's few rows and counters) on the embedded store:
// the till's own setting (write-ahead journal, full sync) against the rollback journal.

#include "terminal/session/tdm.h"
#include "terminal/session/transaction_scope.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// writeSale's update targets the 'HD1' row inserted here; without that row the update would change
// nothing and the bracket would do less work.
const char *const kSchema[] = {
    "create table m_poslist (hardid text primary key, currm real, salenums real)",
    "create table m_sales_d (id integer primary key, saleid integer, je real, sl real)",
    "insert into m_poslist values ('HD1', 0, 0)",
};

// The inner block ends the QSqlDatabase handle before removeDatabase, because Qt keeps warning
// about a connection still in use while any handle to it is alive.
void createStore(const QString &path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
        db.setDatabaseName(path);
        db.open();
        for (const char *statement : kSchema)
            QSqlQuery(db).exec(QString::fromLatin1(statement));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
}

void writeSale(const QSqlDatabase &db, qint64 &lineId)
{
    QSqlQuery q(db);
    for (int line = 0; line < 3; ++line)
        q.exec(QStringLiteral("insert into m_sales_d values (%1, 42, 12.5, 1)").arg(++lineId));
    q.exec(QStringLiteral("update m_poslist set currm=currm+37.5, salenums=salenums+3 where hardid='HD1'"));
}

void TillStoreBracket(benchmark::State &state)
{
    // The store, Link.ini and any journal files live here and are removed when the function
    // returns.
    QTemporaryDir dir;
    createStore(dir.filePath(QStringLiteral("store.db")));
    QFile link(dir.filePath(QStringLiteral("Link.ini")));
    link.open(QIODevice::WriteOnly);
    link.write("[POS]\r\nEmbeddedStore=store.db\r\n");
    link.close();
    const SystemClock clock;
    Tdm dm(dir.path(), clock);
    TerminalContext context;
    // Skipping keeps a run without a store from timing statements that fail.
    if (!dm.OpenDatabase(context)) {
        state.SkipWithError("store not opened");
        return;
    }
    qint64 lineId = 0;
    // Each iteration opens a scope on dm, writes through dm's UniConnection1 and commits, so one
    // commit is counted per sale.
    for (auto _ : state) {
        TransactionScope scope(dm);
        writeSale(dm.UniConnection1(), lineId);
        scope.commit();
    }
}

void RollbackJournalBracket(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("store.db"));
    createStore(path);
    {
        // A separate connection name from createStore's "setup", removed at the end in the same
        // way.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous=FULL"));
        qint64 lineId = 0;
        for (auto _ : state) {
            // BEGIN IMMEDIATE takes the write lock when the bracket opens, so each timed bracket
            // includes acquiring it.
            QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
            writeSale(db, lineId);
            QSqlQuery(db).exec(QStringLiteral("COMMIT"));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
}

BENCHMARK(TillStoreBracket)->Unit(benchmark::kMillisecond);
BENCHMARK(RollbackJournalBracket)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    // Qt's SQL drivers need a QCoreApplication instance, so it must exist before any benchmark
    // opens a database.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
