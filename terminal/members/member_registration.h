#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

class Clock;
class Tdm;

// The proposed number of a new member: the year, the minute of the year and the second of
// the minute, each without padding. 01:02:03 on 1 January 2013 gives "2013623".
QString NewMemberNumber(const QDateTime &now);

inline constexpr int kMemberRegistered = 1;
// Another member already carries the number; nothing was written.
inline constexpr int kMemberNumberTaken = -1;

// Inserts a member registered at the till, valid until the start of the validity day and
// registered at the local clock's now; the texts go in as given. The number is checked and
// inserted in one bracket. Throws DatabaseError when the store refuses; nothing stays written.
int RegisterMember(Tdm &dm, const QString &code, const QString &cardType, const QString &name,
                   const QString &telephone, QDate validity, const Clock &localClock);
