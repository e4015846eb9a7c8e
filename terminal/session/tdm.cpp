/*
 * Owns one named Qt SQL connection per Tdm and the transaction shared over it. OpenDatabase reads
 * Link.ini, copies its settings into the Tdm and the context, then connects: to the embedded
 * SQLite file when the settings name one, else to SQL Server over ODBC. SharedTransaction runs
 * BEGIN, COMMIT and ROLLBACK as SQL text on SQLite and as QSqlDatabase calls on ODBC, tracking
 * whether a bracket is open. The three general queries are rebuilt on each connect and dropped
 * before the connection is removed.
 */
#include "terminal/session/tdm.h"

#include "terminal/session/caption.h"
#include "terminal/session/embedded_store_connection.h"
#include "terminal/session/link_ini.h"
#include "terminal/session/program_folder.h"
#include "terminal/session/sqlserver_connection.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>

namespace {

QString nextConnectionName()
{
    // Atomic, so each Tdm gets a distinct connection name such as tillfront-0, then tillfront-1.
    static QAtomicInt counter;
    return QStringLiteral("tillfront-%1").arg(counter.fetchAndAddRelaxed(1));
}

}  // namespace

bool SharedTransaction::run(const QString &sqliteCommand, bool (QSqlDatabase::*odbcCall)())
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    if (dialect_ == Dialect::Sqlite) {
        QSqlQuery command(db);
        if (command.exec(sqliteCommand))
            return true;
        lastError_ = command.lastError().text();
        return false;
    }
    if ((db.*odbcCall)())
        return true;
    lastError_ = db.lastError().text();
    return false;
}

bool SharedTransaction::StartTransaction()
{
    RollbackIfActive();
    // IMMEDIATE takes the write lock at the start, so a reader never turns the commit into
    // a refusal halfway through the bracket.
    active_ = run(QStringLiteral("BEGIN IMMEDIATE"), &QSqlDatabase::transaction);
    return active_;
}

bool SharedTransaction::Commit()
{
    const bool done = run(QStringLiteral("COMMIT"), &QSqlDatabase::commit);
    // A failed commit leaves the bracket counted as open, so a later RollbackIfActive or
    // StartTransaction still rolls it back.
    active_ = !done;
    return done;
}

bool SharedTransaction::Rollback()
{
    const bool done = run(QStringLiteral("ROLLBACK"), &QSqlDatabase::rollback);
    // Even a failed rollback closes the bracket, so it is never retried.
    active_ = false;
    return done;
}

void SharedTransaction::RollbackIfActive()
{
    if (active_)
        Rollback();
}

Tdm::Tdm(QString programFolder, const Clock &serverClock)
    : programFolder_(std::move(programFolder))
    , serverClock_(serverClock)
    , connectionName_(nextConnectionName())
    , transaction_(std::make_unique<SharedTransaction>(connectionName_, dialect_))
{
}

Tdm::~Tdm()
{
    // Queries are released before the connection is closed and removed, since removeDatabase
    // expects no query still using it.
    q1_.reset();
    q2_.reset();
    q3_.reset();
    if (QSqlDatabase::contains(connectionName_)) {
        QSqlDatabase::database(connectionName_, false).close();
        QSqlDatabase::removeDatabase(connectionName_);
    }
}

bool Tdm::isOpen() const
{
    return QSqlDatabase::contains(connectionName_)
        && QSqlDatabase::database(connectionName_, false).isOpen();
}

QSqlDatabase Tdm::UniConnection1() const
{
    return QSqlDatabase::database(connectionName_, false);
}

bool Tdm::OpenDatabase(TerminalContext &context)
{
    QString settingsProblem;
    const std::optional<link_ini::Settings> settings = link_ini::load(programFolder_, &settingsProblem);
    if (!settings) {
        // Settings that cannot be read fail before anything else, leaving the caption and context
        // untouched.
        openFailure_ = kCheckSettingsMessage + u'\n' + settingsProblem;
        return false;
    }
    openFailure_.clear();

    server_ = settings->server;
    database_ = settings->database;
    port_ = settings->port;
    context.Printport = settings->Printport;
    context.isusb = settings->isusb;
    context.Printername = settings->Printername;
    caption_ = composeMainCaption(settings->qq, settings->linktel);
    context.Less = settings->Less;
    // Only the text "0" turns allowZero off; any other value turns it on.
    allowZero_ = settings->allowzero != QLatin1String("0");

    // An already open connection is kept as is; the settings above are still refreshed.
    if (isOpen())
        return true;
    if (connect(settings->embeddedStore, settings->login, settings->password))
        return true;
    // A failure that gave no reason still gets the plain settings message.
    if (openFailure_.isEmpty())
        openFailure_ = kCheckSettingsMessage;
    return false;
}

bool Tdm::connect(const QString &embeddedStore, const QString &login, const QString &password)
{
    q1_.reset();
    q2_.reset();
    q3_.reset();
    // A previous connection of this name is dropped before a new one is added under it.
    if (QSqlDatabase::contains(connectionName_))
        QSqlDatabase::removeDatabase(connectionName_);

    // A named embedded store file picks SQLite; an empty name means SQL Server.
    dialect_ = embeddedStore.isEmpty() ? Dialect::SqlServer : Dialect::Sqlite;
    QSqlDatabase db;
    if (dialect_ == Dialect::Sqlite) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        if (const std::optional<QString> failure =
                openEmbeddedStore(db, fileInFolder(programFolder_, embeddedStore), serverClock_)) {
            openFailure_ = *failure;
            return false;
        }
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName_);
        if (!connectSqlServer(db, login, password))
            return false;
    }
    for (std::optional<QSqlQuery> *query : {&q1_, &q2_, &q3_}) {
        query->emplace(db);
        (*query)->setForwardOnly(true);
    }
    return db.isOpen();
}

bool Tdm::connectSqlServer(QSqlDatabase &db, const QString &login, const QString &password)
{
    db.setDatabaseName(sqlServerConnectionString(server_, database_, login, password));
    // Only the login is limited: a statement waiting on another till's row lock must not be
    // cancelled halfway through a close or a sale.
    db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(kLoginTimeoutSeconds));
    if (!db.open()) {
        openFailure_ = kCheckSettingsMessage + u'\n' + db.lastError().text();
        return false;
    }
    // ymd: the date texts the statements carry cast the same under every login language.
    for (const QString &setting : {QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"),
                                   QStringLiteral("SET DATEFORMAT ymd")}) {
        QSqlQuery query(db);
        if (!query.exec(setting)) {
            openFailure_ = kCheckSettingsMessage + u'\n' + query.lastError().text();
            db.close();
            return false;
        }
    }
    return true;
}

QString Tdm::textOf(const Statement &statement) const
{
    return QString::fromUtf16(dialect_ == Dialect::Sqlite ? statement.sqlite : statement.tsql);
}

bool Tdm::prepare(QSqlQuery &query, const Statement &statement) const
{
    // finish() releases any active result on the reused query before it is prepared again.
    query.finish();
    query.setForwardOnly(true);
    return query.prepare(textOf(statement));
}
