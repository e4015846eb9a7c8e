/*
 * Creates the embedded store's tables by running each statement of the generated SQLite script
 * inside one transaction, rolling back at the first failure.
 */
#include "terminal/schema/store_schema.h"

#include "terminal/schema/embedded_sql.h"
#include "terminal/schema/sql_script.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

}  // namespace

bool createEmbeddedStore(QSqlDatabase &db, QString *error)
{
    if (!db.isOpen())
        return fail(error, QStringLiteral("The store database is not open."));
    if (!db.transaction())
        return fail(error, QStringLiteral("Cannot start a transaction: %1")
                               .arg(db.lastError().text()));
    QSqlQuery query(db);
    for (const QString &statement : sqlStatements(QString::fromUtf16(kSqliteTablesSql))) {
        if (!query.exec(statement)) {
            // The message names the failing statement after "in:", so the broken part of the
            // script can be found.
            const QString message = QStringLiteral("%1\nin: %2")
                                        .arg(query.lastError().text(), statement);
            // Ends the active statement so that none is left pending when the transaction is
            // rolled back.
            query.finish();
            db.rollback();
            return fail(error, message);
        }
    }
    query.finish();
    if (!db.commit()) {
        // The commit error is read before rollback, which could otherwise replace lastError.
        const QString message = db.lastError().text();
        db.rollback();
        return fail(error, QStringLiteral("Cannot commit the schema: %1").arg(message));
    }
    return true;
}
