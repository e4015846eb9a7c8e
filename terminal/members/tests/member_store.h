#pragma once

#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"
#include "terminal/session/testing/scripted_prompter.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failures for text.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// An empty embedded store opened as the till opens it, its server clock at 09:30 on 4 March
// 2026 and the workstation's clock at 10:15:20 the same day.
class MemberStoreTest : public ::testing::Test {
protected:
    static inline const QDateTime kServerNow{QDate(2026, 3, 4), QTime(9, 30)};
    static inline const QDateTime kLocalNow{QDate(2026, 3, 4), QTime(10, 15, 20)};

    void SetUp() override;

    struct Member {
        QString code;
        QString name;
        QString lxdh;
        QString cardtype;
        QString yxq;  // stored text
        double jf = 0;
        double je = 0;
    };
    void addMember(const Member &member);

    // Runs arranging or checking SQL on the till's own connection.
    QSqlQuery sql(const QString &text);
    QVariant scalar(const QString &text);

    QTemporaryDir dir;
    SettableClock serverClock{kServerNow};
    SettableClock localClock{kLocalNow};
    ScriptedPrompter prompter;
    std::unique_ptr<Tdm> dm;
};
