// Runs the scenario's member sale through the commit on the store of a program folder and is
// killed on the spot wherever the store calls kill_now(): the crash test puts that call into a
// trigger of one of the commit's writes. With "after-commit" it is killed right after a commit
// that went through instead, before anything is closed.
#include "terminal/checkout/sale_commit.h"
#include "terminal/checkout/tests/commit_scenario.h"
#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"

#include <QCoreApplication>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

void killNow(sqlite3_context *, int, sqlite3_value **)
{
    std::raise(SIGKILL);
}

bool registerKillSwitch(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.data());
    return connection
        && sqlite3_create_function(connection, "kill_now", 0, SQLITE_UTF8, nullptr, killNow,
                                   nullptr, nullptr)
        == SQLITE_OK;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: commit_crash_tool <program folder> in-bracket|after-commit\n");
        return 2;
    }
    const bool afterCommit = std::strcmp(argv[2], "after-commit") == 0;

    const SettableClock clock(QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    Tdm dm(QString::fromLocal8Bit(argv[1]), clock);
    TerminalContext settings;
    if (!dm.OpenDatabase(settings) || !registerKillSwitch(dm.UniConnection1())) {
        std::fprintf(stderr, "store not opened: %s\n", qPrintable(dm.openFailure()));
        return 3;
    }

    const CommitOutcome outcome = CommitSale(dm, commit_scenario::tillContext(),
                                             commit_scenario::memberSale(),
                                             commit_scenario::memberTender());
    std::printf("outcome %d %s\n", int(outcome.result), qPrintable(outcome.message));
    std::fflush(stdout);
    if (afterCommit && outcome.result == CommitResult::Committed)
        std::raise(SIGKILL);
    // Still alive: the kill point was never reached.
    return 4;
}
