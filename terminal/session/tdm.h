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

// The one transaction every window shares; at most one is open at a time.
class SharedTransaction {
public:
    explicit SharedTransaction(QString connectionName) : connection_(std::move(connectionName)) {}
    bool StartTransaction();
    bool Commit();
    bool Rollback();
    bool Active() const { return active_; }

private:
    QString connection_;
    bool active_ = false;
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
    // connection; true when it is open afterwards. A settings file that cannot be written or
    // read answers false with settingsError() naming it.
    bool OpenDatabase(TerminalContext &context);

    const QString &caption() const { return caption_; }
    const QString &settingsError() const { return settingsError_; }
    const QString &programFolder() const { return programFolder_; }

    bool isOpen() const;
    Dialect dialect() const { return dialect_; }
    QSqlDatabase UniConnection1() const;
    SharedTransaction &UniTransaction1() { return *transaction_; }

    QSqlQuery &q1() { return *q1_; }
    QSqlQuery &q2() { return *q2_; }
    QSqlQuery &q3() { return *q3_; }

    // Closes the query and prepares the statement's text for the connection's dialect.
    bool prepare(QSqlQuery &query, const Statement &statement) const;
    QString textOf(const Statement &statement) const;

    const QString &server() const { return server_; }
    const QString &database() const { return database_; }
    const QString &port() const { return port_; }
    bool allowZero() const { return allowZero_; }

private:
    bool connect(const QString &embeddedStore, const QString &login, const QString &password);

    QString programFolder_;
    const Clock &serverClock_;
    QString connectionName_;
    Dialect dialect_ = Dialect::SqlServer;
    std::unique_ptr<SharedTransaction> transaction_;
    std::optional<QSqlQuery> q1_, q2_, q3_;

    QString caption_;
    QString settingsError_;
    QString server_;
    QString database_;
    QString port_;
    bool allowZero_ = false;
};
