#pragma once

#include <QString>

// The member identified for the current sale, as the main window holds it.
struct MemberState {
    bool identified = false;  // the member flag
    QString id;
    QString code;
    QString points;
    QString amount;
    QString cardType;
};

// What the top panel's member labels show.
struct MemberLabelTexts {
    QString Label101;
    QString Label12;
    QString Label14;
    QString Label16;
};

MemberLabelTexts RefreshMemberLabels(const MemberState &member);
