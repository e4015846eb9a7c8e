/*
 * Registers a zero-argument getdate() on the connection's raw SQLite handle. It answers the
 * injected clock's time as text with milliseconds. The clock is kept as a raw pointer, so it must
 * outlive the connection.
 */
#include "terminal/session/embedded_store_clock.h"

#include "terminal/session/regional_formats.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {

void getdate(sqlite3_context *context, int, sqlite3_value **)
{
    const auto *clock = static_cast<const Clock *>(sqlite3_user_data(context));
    const QByteArray text =
        clock->now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

bool registerServerClock(const QSqlDatabase &db, const Clock &clock)
{
    const QVariant handle = db.driver()->handle();
    // Only a handle whose type name is sqlite3* is used; any other driver is refused.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.data());
    if (!connection)
        return false;
    return sqlite3_create_function(connection, "getdate", 0, SQLITE_UTF8,
                                   const_cast<Clock *>(&clock), getdate, nullptr, nullptr)
        == SQLITE_OK;
}
