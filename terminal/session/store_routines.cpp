#include "terminal/session/store_routines.h"

#include "terminal/session/embedded_sp_mdsale.h"
#include "terminal/session/statement_run.h"
#include "terminal/session/tdm.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

constexpr int kValPosition = 5;

int callSqlServerSpMdsale(const QSqlDatabase &db, qint64 fkid, int bkid, int hid, int flag)
{
    QSqlQuery call(db);
    call.setForwardOnly(true);
    if (!call.prepare(QStringLiteral("{? = call sp_mdsale(?,?,?,?,?)}")))
        throw DatabaseError{call.lastError().text()};
    call.bindValue(0, 0, QSql::Out);
    call.bindValue(1, fkid);
    call.bindValue(2, bkid);
    call.bindValue(3, hid);
    call.bindValue(4, flag);
    call.bindValue(kValPosition, 0, QSql::InOut);
    executeStatement(call);
    // ODBC fills output parameters only once every result of the call has been read; a
    // procedure that reports row counts would leave val unset until then.
    while (call.nextResult()) {
    }
    return call.boundValue(kValPosition).toInt();
}

}  // namespace

int sp_mdsale(Tdm &dm, qint64 fkid, int bkid, int hid, int flag)
{
    requireOpen(dm);
    if (dm.dialect() == Dialect::Sqlite)
        return embeddedSpMdsale(dm.UniConnection1(), fkid, bkid, hid, flag);
    return callSqlServerSpMdsale(dm.UniConnection1(), fkid, bkid, hid, flag);
}
