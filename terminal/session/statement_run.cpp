/*
 * Small steps that turn a failed store operation into a thrown DatabaseError carrying the driver's
 * message, so callers chain them without checking results.
 */
#include "terminal/session/statement_run.h"

#include "terminal/session/tdm.h"

#include <QSqlError>
#include <QSqlQuery>

void requireOpen(const Tdm &dm)
{
    if (!dm.isOpen())
        throw DatabaseError{QStringLiteral("The store connection is not open.")};
}

void prepareStatement(Tdm &dm, QSqlQuery &query, const Statement &statement)
{
    if (!dm.prepare(query, statement))
        throw DatabaseError{query.lastError().text()};
}

void bindText(QSqlQuery &query, const QString &placeholder, const QString &value)
{
    // A null QString would bind as NULL, so it is swapped for an empty literal first.
    query.bindValue(placeholder, value.isNull() ? QStringLiteral("") : value);
}

void executeStatement(QSqlQuery &query)
{
    if (!query.exec())
        throw DatabaseError{query.lastError().text()};
}
