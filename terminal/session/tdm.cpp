#include "terminal/session/tdm.h"

#include "terminal/session/caption.h"
#include "terminal/session/embedded_store_clock.h"
#include "terminal/session/link_ini.h"
#include "terminal/session/program_folder.h"
#include "terminal/session/sqlserver_connection.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("tillfront-%1").arg(counter.fetchAndAddRelaxed(1));
}

}  // namespace

bool SharedTransaction::StartTransaction()
{
    active_ = QSqlDatabase::database(connection_, false).transaction();
    return active_;
}

bool SharedTransaction::Commit()
{
    const bool done = QSqlDatabase::database(connection_, false).commit();
    active_ = false;
    return done;
}

bool SharedTransaction::Rollback()
{
    const bool done = QSqlDatabase::database(connection_, false).rollback();
    active_ = false;
    return done;
}

Tdm::Tdm(QString programFolder, const Clock &serverClock)
    : programFolder_(std::move(programFolder))
    , serverClock_(serverClock)
    , connectionName_(nextConnectionName())
    , transaction_(std::make_unique<SharedTransaction>(connectionName_))
{
}

Tdm::~Tdm()
{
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
    const std::optional<link_ini::Settings> settings = link_ini::load(programFolder_, &settingsError_);
    if (!settings)
        return false;
    settingsError_.clear();

    server_ = settings->server;
    database_ = settings->database;
    port_ = settings->port;
    context.Printport = settings->Printport;
    context.isusb = settings->isusb;
    context.Printername = settings->Printername;
    caption_ = composeMainCaption(settings->qq, settings->linktel);
    context.Less = settings->Less;
    allowZero_ = settings->allowzero != QLatin1String("0");

    if (isOpen())
        return true;
    return connect(settings->embeddedStore, settings->login, settings->password);
}

bool Tdm::connect(const QString &embeddedStore, const QString &login, const QString &password)
{
    q1_.reset();
    q2_.reset();
    q3_.reset();
    if (QSqlDatabase::contains(connectionName_))
        QSqlDatabase::removeDatabase(connectionName_);

    dialect_ = embeddedStore.isEmpty() ? Dialect::SqlServer : Dialect::Sqlite;
    QSqlDatabase db;
    if (dialect_ == Dialect::Sqlite) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
        db.setDatabaseName(fileInFolder(programFolder_, embeddedStore));
        // A missing store file is an unreachable store, not a new empty one.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!QFileInfo::exists(db.databaseName()) || !db.open())
            return false;
        if (!registerServerClock(db, serverClock_)) {
            db.close();
            return false;
        }
        QSqlQuery(db).exec(QStringLiteral("PRAGMA read_uncommitted = 1"));
    } else {
        db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName_);
        db.setDatabaseName(sqlServerConnectionString(server_, database_, login, password));
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1")
                                 .arg(kLoginTimeoutSeconds));
        if (!db.open())
            return false;
        QSqlQuery(db).exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED"));
    }
    q1_.emplace(db);
    q2_.emplace(db);
    q3_.emplace(db);
    return db.isOpen();
}

QString Tdm::textOf(const Statement &statement) const
{
    return QString::fromUtf16(dialect_ == Dialect::Sqlite ? statement.sqlite : statement.tsql);
}

bool Tdm::prepare(QSqlQuery &query, const Statement &statement) const
{
    query.finish();
    return query.prepare(textOf(statement));
}
