#include "terminal/session/embedded_store_connection.h"

#include "terminal/session/embedded_store_clock.h"
#include "terminal/session/tdm.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {

QString withDriverText(const QString &message, const QString &driverText)
{
    return driverText.isEmpty() ? message : message + u'\n' + driverText;
}

// The primary result code of what the driver refused.
int resultCode(const QSqlError &error)
{
    bool isNumber = false;
    const int code = error.nativeErrorCode().toInt(&isNumber);
    return isNumber ? code & 0xff : SQLITE_ERROR;
}

// What is wrong with the file and what to do, by the driver's result code.
QString refusalReason(int code)
{
    switch (code) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return QStringLiteral("数据文件 %1 已损坏或不是数据文件，请用备份恢复该文件后再启动收银机。");
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return QStringLiteral("数据文件 %1 或其所在文件夹不可写入，收银机无法保存销售。"
                              "请让管理员开放写入权限后再启动收银机。");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据文件 %1 正被其他程序占用。请关闭该程序后再启动收银机。");
    default:
        return QStringLiteral("无法打开数据文件 %1。");
    }
}

QString refusal(const QString &path, const QSqlError &error)
{
    return withDriverText(refusalReason(resultCode(error)).arg(path), error.text());
}

std::optional<QSqlError> run(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return std::nullopt;
    return query.lastError();
}

// Each step's refusal tells what is wrong with the file; the first one found is reported.
std::optional<QString> prepareStore(QSqlDatabase &db, const QString &path, const Clock &serverClock)
{
    if (!db.open())
        return refusal(path, db.lastError());
    if (!registerServerClock(db, serverClock))
        return QStringLiteral("无法打开数据文件 %1。").arg(path);

    QSqlQuery journal(db);
    if (!journal.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return refusal(path, journal.lastError());
    if (!journal.next() || journal.value(0).toString().compare(u"wal", Qt::CaseInsensitive) != 0)
        return withDriverText(refusalReason(SQLITE_READONLY).arg(path),
                              QStringLiteral("journal_mode is not wal"));
    journal.finish();
    for (const char *pragma : {"PRAGMA synchronous=FULL", "PRAGMA read_uncommitted=1"}) {
        if (const std::optional<QSqlError> error = run(db, QString::fromLatin1(pragma)))
            return refusal(path, *error);
    }

    QSqlQuery tables(db);
    if (!tables.exec(QStringLiteral(
            "select count(*) from sqlite_master where type='table' and name='m_poslist'")))
        return refusal(path, tables.lastError());
    if (!tables.next() || tables.value(0).toInt() == 0)
        return QStringLiteral("数据文件 %1 不是门店数据库（没有 m_poslist 表）。"
                              "请检查连接参数文件 Link.ini 的 EmbeddedStore 设置。").arg(path);
    tables.finish();

    // A write lock taken and given back: a store the till cannot write to is found now, not
    // when the first sale is committed.
    if (const std::optional<QSqlError> error = run(db, QStringLiteral("BEGIN IMMEDIATE")))
        return refusal(path, *error);
    run(db, QStringLiteral("ROLLBACK"));
    return std::nullopt;
}

}  // namespace

std::optional<QString> openEmbeddedStore(QSqlDatabase &db, const QString &path,
                                         const Clock &serverClock)
{
    // A missing store file is an unreachable store, not a new empty one.
    if (!QFileInfo(path).isFile())
        return kCheckSettingsMessage + QStringLiteral("\n找不到数据文件 %1").arg(path);
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kEmbeddedStoreBusyTimeoutMs));
    std::optional<QString> failure = prepareStore(db, path, serverClock);
    if (failure)
        db.close();
    return failure;
}
