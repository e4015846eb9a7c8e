#pragma once

#include "terminal/members/member_state.h"

#include <QDateTime>
#include <QString>

class Tdm;

// What a card number or telephone number finds.
struct MemberLookup {
    enum class Outcome { Found, Unknown, Expired };

    Outcome outcome = Outcome::Unknown;
    // Filled, with its flag set, only when found.
    MemberState member;
    QString name;
    QDateTime validUntil;
};

// Finds the member whose card code or telephone is the entry; the first row found decides.
// Validity ends at yxq by the server's clock. Throws DatabaseError when the store refuses.
MemberLookup FindMember(Tdm &dm, const QString &entry);
