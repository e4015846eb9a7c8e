#pragma once

#include "terminal/session/clock.h"
#include "terminal/session/tdm.h"
#include "terminal/session/terminal_context.h"
#include "terminal/session/testing/scripted_prompter.h"
#include "terminal/shift/shift_session.h"
#include "terminal/shift/tests/recording_slips.h"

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

// An embedded store with one terminal "HD1" of store "001", the plan 08:00-14:00 ("01") and
// 14:00-22:00 ("02"), the shift counter at 41 with prefix "DX", and operator 7 logged in.
class ShiftStoreTest : public ::testing::Test {
protected:
    static inline const QDate kToday{2026, 12, 12};

    void SetUp() override;

    struct Terminal {
        QString state{};
        QString curdate{};  // stored text, empty for NULL
        QString userid{};
        QString workid{};
        QString startM = QStringLiteral("0");
        QString currM = QStringLiteral("0");
        QString buyid{};
    };
    void setTerminal(const Terminal &terminal);

    // Runs arranging or checking SQL on the till's own connection.
    QSqlQuery sql(const QString &text);
    QVariant scalar(const QString &text);
    // The terminal's row, as text, to show that nothing changed.
    QString terminalRow();

    void setServerTime(QTime time, QDate date = kToday) { serverClock.set(QDateTime(date, time)); }

    ShiftSession session()
    {
        slips.context = &context;
        return {*dm, context, prompter, localClock, slips};
    }

    QTemporaryDir dir;
    SettableClock serverClock{QDateTime(kToday, QTime(13, 0))};
    SettableClock localClock{QDateTime(kToday, QTime(8, 1, 12))};
    ScriptedPrompter prompter;
    RecordingSlips slips;
    TerminalContext context;
    std::unique_ptr<Tdm> dm;
};
