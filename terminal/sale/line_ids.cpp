/*
 * Hands out line ids from the local clock and retries an insert into the working table when its id
 * is already taken.
 */
#include "terminal/sale/line_ids.h"

#include "terminal/session/clock.h"
#include "terminal/session/database_error.h"
#include "terminal/session/tdm.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {

// SQLite's extended codes for a primary key and a unique index; SQL Server's native errors.
const QStringList kTakenKeyCodes = {QStringLiteral("1555"), QStringLiteral("2067"),
                                    QStringLiteral("2627"), QStringLiteral("2601")};

}  // namespace

QString LineIds::NewLineId()
{
    const QDateTime at = clock_.now();
    const QDate date = at.date();
    const QTime time = at.time();
    // The millisecond of the year: 00:00:01.250 on the first day gives 1250, so the id is the year
    // followed by 1250.
    Moment next{date.year(),
                ((((qint64(date.dayOfYear()) - 1) * 24 + time.hour()) * 60 + time.minute()) * 60
                 + time.second()) * 1000
                    + time.msec()};
    // An id that is not after the last one, a later year counting as after, becomes the last plus
    // one millisecond.
    if (last_ && (next.year < last_->year
                  || (next.year == last_->year && next.millisecond <= last_->millisecond)))
        next = {last_->year, last_->millisecond + 1};
    last_ = next;
    return QString::number(next.year) + QString::number(next.millisecond);
}

QString insertWithNewLineId(Tdm &dm, LineIds &ids, const LineInsert &prepare)
{
    for (int attempt = 1;; ++attempt) {
        const QString id = ids.NewLineId();
        // Each attempt uses a fresh query, so nothing prepared for a refused id is carried into
        // the next one.
        QSqlQuery query(dm.UniConnection1());
        prepare(query, id);
        if (query.exec())
            return id;
        // When the fifth attempt still hits a taken id, it throws like any other refusal.
        if (attempt == kLineIdTries || !isTakenLineId(query.lastError()))
            throw DatabaseError{query.lastError().text()};
    }
}

bool isTakenLineId(const QSqlError &error)
{
    // ODBC joins the native errors of all its diagnostic records with ";".
    const QStringList codes = error.nativeErrorCode().split(u';');
    // An error counts only when some code is a taken-key code and the driver text names m_sales_t,
    // so a duplicate key in another table is never retried.
    const bool takenKey = std::any_of(codes.begin(), codes.end(), [](const QString &code) {
        return kTakenKeyCodes.contains(code.trimmed());
    });
    return takenKey && error.databaseText().contains(QStringLiteral("m_sales_t"), Qt::CaseInsensitive);
}
