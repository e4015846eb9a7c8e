#pragma once

#include <QString>

#include <functional>
#include <optional>

class Clock;
class QSqlError;
class QSqlQuery;
class Tdm;

// Line ids of this till: the year followed by the millisecond of the year on the local clock.
// An id is never handed out twice: one that is not past the last is raised to the last plus one
// millisecond (a clock set back, two lines in one millisecond). Ids compare by year, then
// millisecond, so the turn of the year, where the number drops from fifteen digits to five,
// is no step back.
class LineIds {
public:
    explicit LineIds(const Clock &localClock) : clock_(localClock) {}

    QString NewLineId();

private:
    struct Moment {
        int year;
        qint64 millisecond;
    };

    const Clock &clock_;
    std::optional<Moment> last_;
};

// Prepares the insert of one line that carries the given line id and binds its values.
using LineInsert = std::function<void(QSqlQuery &query, const QString &lineId)>;

// How often an insert is tried with a fresh id before a taken id stands as the refusal.
inline constexpr int kLineIdTries = 5;

// Inserts a line of the working table under a new line id. When the table holds that id
// already (another till posted in the same millisecond, or this one before its clock went
// back), the insert is tried again with the next id. Answers the id the line carries; any
// other refusal throws DatabaseError at once, a taken id after the last try.
QString insertWithNewLineId(Tdm &dm, LineIds &ids, const LineInsert &prepare);

// Whether the store refused a row of the working table because its id is taken.
bool isTakenLineId(const QSqlError &error);
