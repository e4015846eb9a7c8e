#pragma once

#include "terminal/session/clock.h"
#include "terminal/session/statement.h"
#include "terminal/session/terminal_context.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>
#include <optional>

enum class Dialect { SqlServer, Sqlite };

// What the cashier is told when the settings or the connection fail; a reason may follow.
inline const QString kCheckSettingsMessage = QStringLiteral("请检查连接参数文件 Link.ini");

// The one transaction every window shares; at most one is open at a time. Write brackets use
// it through TransactionScope.
class SharedTransaction {
public:
    SharedTransaction(QString connectionName, const Dialect &dialect)
        : connection_(std::move(connectionName)), dialect_(dialect) {}
    // A bracket left open by a refused command is rolled back first, so the new one starts clean.
    bool StartTransaction();
    bool Commit();
    bool Rollback();
    // What a command that caught a refused statement calls: nothing of its work may stay open.
    void RollbackIfActive();
    bool Active() const { return active_; }
    const QString &lastError() const { return lastError_; }

private:
    bool run(const QString &sqliteCommand, bool (QSqlDatabase::*odbcCall)());

    QString connection_;
    const Dialect &dialect_;
    bool active_ = false;
    QString lastError_;
};

// The data module: the store connection, the shared transaction and the general queries.
class Tdm {
public:
    // serverClock answers getdate() on the embedded store; SQL Server keeps its own time.
    Tdm(QString programFolder, const Clock &serverClock);
    ~Tdm();
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    // Reads Link.ini (writing the default file when missing) into the context and opens the
    // connection; true when it is open afterwards. When false, openFailure() is what the
    // cashier is told: the settings file that cannot be read or written, or what is wrong
    // with the store.
    bool OpenDatabase(TerminalContext &context);

    // The main window's caption; composed before the connection is tried.
    const QString &caption() const { return caption_; }
    const QString &openFailure() const { return openFailure_; }
    const QString &programFolder() const { return programFolder_; }

    bool isOpen() const;
    Dialect dialect() const { return dialect_; }
    QSqlDatabase UniConnection1() const;
    SharedTransaction &UniTransaction1() { return *transaction_; }

    QSqlQuery &q1() { return *q1_; }
    QSqlQuery &q2() { return *q2_; }
    QSqlQuery &q3() { return *q3_; }

    // Closes the query and prepares the statement's text for the connection's dialect, read
    // forward only: SQL Server then answers a plain result set and never opens a cursor.
    bool prepare(QSqlQuery &query, const Statement &statement) const;
    QString textOf(const Statement &statement) const;

    const QString &server() const { return server_; }
    const QString &database() const { return database_; }
    const QString &port() const { return port_; }
    bool allowZero() const { return allowZero_; }

private:
    bool connect(const QString &embeddedStore, const QString &login, const QString &password);
    bool connectSqlServer(QSqlDatabase &db, const QString &login, const QString &password);

    QString programFolder_;
    const Clock &serverClock_;
    QString connectionName_;
    Dialect dialect_ = Dialect::SqlServer;
    std::unique_ptr<SharedTransaction> transaction_;
    std::optional<QSqlQuery> q1_, q2_, q3_;

    QString caption_;
    QString openFailure_;
    QString server_;
    QString database_;
    QString port_;
    bool allowZero_ = false;
};
