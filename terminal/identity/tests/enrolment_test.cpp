/*
 * Tests EnrolTerminal and LoadTerminalContext against an IdentityStore fixture that supplies a
 * connection, a context, a fixed disk and a scripted prompter. For enrolment, an unknown hardware
 * id is recorded once and refused with a message at every start, and a registered one starts,
 * fills macid and posid and is recorded once. Hardware ids are bound, not spliced, a closed
 * connection lets the terminal through unchanged, and a refused statement raises DatabaseError.
 * For loading, the tests check that terminal and store fields are filled, refreshed when the shift
 * columns change, and kept when the row is missing.
 */
#include "identity_store.h"

#include "terminal/session/database_error.h"
#include "terminal/identity/enrolment.h"
#include "terminal/session/testing/test_application.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The hardware id the fixture's disk yields, as the enrolment below stores it in the context.
const QString kHardid = QLatin1String(IdentityStore::kHardid);

TEST(EnrolTerminal, UnknownMachineIsRecordedOnceAndRefusedEveryTime)
{
    IdentityStore store;
    // Two starts: the second must refuse and prompt again but must not insert a second m_freepos
    // row.
    for (int start = 0; start < 2; ++start) {
        EXPECT_FALSE(EnrolTerminal(store.dm(), store.context, store.disk, store.prompter));
        EXPECT_EQ(store.context.hardid, kHardid);
    }
    ASSERT_EQ(store.prompter.shown.size(), 2u);
    for (const auto &shown : store.prompter.shown) {
        EXPECT_EQ(shown.text, QStringLiteral("尚未注册的机器！"));
        EXPECT_EQ(shown.caption, kApplicationTitle);
    }
    // The message embeds the hardware id, so the operator can read which machine to approve.
    EXPECT_EQ(UnregisteredTerminalMessage(store.context.hardid),
              QStringLiteral("请设置该POS机: WD-WCC4N7KX1234 允许上线"));
    EXPECT_EQ(store.count(QStringLiteral("select count(*) from m_freepos")), 1);
    EXPECT_EQ(store.text(QStringLiteral("select hardid from m_freepos")), kHardid);
}

TEST(EnrolTerminal, RegisteredMachineStartsAndIsRecordedWhenItWasNotYet)
{
    IdentityStore store;
    store.registerTerminal();
    EXPECT_TRUE(EnrolTerminal(store.dm(), store.context, store.disk, store.prompter));
    // Enrolling twice still leaves one m_freepos row, so a registered machine is recorded only
    // when it was not yet.
    EXPECT_TRUE(EnrolTerminal(store.dm(), store.context, store.disk, store.prompter));
    EXPECT_TRUE(store.prompter.shown.empty());
    EXPECT_EQ(store.context.macid, QStringLiteral("001"));
    EXPECT_EQ(store.context.posid, QStringLiteral("01"));
    EXPECT_EQ(store.count(QStringLiteral("select count(*) from m_freepos")), 1);
}

TEST(EnrolTerminal, HardwareIdIsBoundWhateverItHolds)
{
    // An unreadable disk gives an empty hardware id, and a quote in the serial would break spliced
    // SQL; both must still match their m_poslist row.
    const struct {
        const char *what;
        std::optional<QByteArray> block;
        QString hardid;
    } cases[] = {
        {"unreadable disk", std::nullopt, QString()},
        {"quote in the serial", FixedDiskIdentify::blockWithSerial("O'NEIL-7"), QStringLiteral("O'NEIL-7")},
    };
    for (const auto &c : cases) {
        IdentityStore store;
        store.disk.set(c.block);
        // Only this setup text is spliced, so it doubles quotes itself: "O'NEIL-7" becomes
        // 'O''NEIL-7'. The statements under test bind the value instead.
        store.exec(QStringLiteral("insert into m_poslist (hardid, macid, posid) values ('%1', '009', '05')")
                       .arg(QString(c.hardid).replace(QLatin1String("'"), QLatin1String("''"))));
        EXPECT_TRUE(EnrolTerminal(store.dm(), store.context, store.disk, store.prompter)) << c.what;
        EXPECT_EQ(store.context.hardid, c.hardid) << c.what;
        EXPECT_EQ(store.context.posid, QStringLiteral("05")) << c.what;
        EXPECT_EQ(store.text(QStringLiteral("select hardid from m_freepos")), c.hardid) << c.what;
    }
}

TEST(EnrolTerminal, ClosedConnectionLetsTheTerminalThrough)
{
    ensureTestApplication<QApplication>();
    SettableClock clock(QDateTime(QDate(2026, 12, 12), QTime(13, 0)));
    // A database path that does not exist leaves the connection closed.
    Tdm dm(QStringLiteral("/nonexistent"), clock);
    TerminalContext context;
    context.macid = QStringLiteral("kept");
    ScriptedPrompter prompter;
    FixedDiskIdentify disk(FixedDiskIdentify::blockWithSerial("ANY"));
    EXPECT_TRUE(EnrolTerminal(dm, context, disk, prompter));
    // With the connection closed, loading must leave the context's earlier values, such as macid,
    // untouched.
    LoadTerminalContext(dm, context);
    EXPECT_EQ(context.macid, QStringLiteral("kept"));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST(EnrolTerminal, RefusedStatementIsRaised)
{
    IdentityStore store;
    store.exec(QStringLiteral("drop table m_freepos"));
    // Without m_freepos the enrolment statements fail, and the DatabaseError must reach the
    // caller.
    EXPECT_THROW(EnrolTerminal(store.dm(), store.context, store.disk, store.prompter), DatabaseError);
}

TEST(LoadTerminalContext, FillsTerminalAndStoreAndFollowsTheShift)
{
    IdentityStore store;
    store.registerTerminal();
    store.context.hardid = kHardid;
    LoadTerminalContext(store.dm(), store.context);
    const TerminalContext &c = store.context;
    EXPECT_EQ(c.macid, QStringLiteral("001"));
    EXPECT_EQ(c.posid, QStringLiteral("01"));
    EXPECT_EQ(c.workid, QStringLiteral("2"));
    EXPECT_EQ(c.buyid, QStringLiteral("77"));
    EXPECT_EQ(c.bankid, QStringLiteral("3"));
    EXPECT_EQ(c.bankname, QStringLiteral("工商银行"));
    EXPECT_EQ(c.macaddr, QStringLiteral("长安街1号"));
    EXPECT_EQ(c.mactel, QStringLiteral("010-1234"));
    EXPECT_EQ(c.houseid, QStringLiteral("5"));
    EXPECT_EQ(c.housename, QStringLiteral("门店仓"));
    EXPECT_EQ(c.prend0, QStringLiteral("谢谢惠顾"));
    EXPECT_EQ(c.prend1, QStringLiteral("欢迎再来"));
    EXPECT_EQ(c.bankrate, Currency::fromUnits(125));
    EXPECT_EQ(c.mactips, QStringLiteral("提示"));

    // Changing the shift columns and loading again shows the values are read afresh each time, not
    // cached.
    store.exec(QStringLiteral("update m_poslist set workid='3', buyid=78"));
    LoadTerminalContext(store.dm(), store.context);
    EXPECT_EQ(c.workid, QStringLiteral("3"));
    EXPECT_EQ(c.buyid, QStringLiteral("78"));
}

TEST(LoadTerminalContext, MissingRowsLeaveWhatWasThere)
{
    IdentityStore store;
    store.registerTerminal();
    store.context.hardid = kHardid;
    LoadTerminalContext(store.dm(), store.context);

    store.exec(QStringLiteral("update m_poslist set macid='002', workid='4'"));
    LoadTerminalContext(store.dm(), store.context);
    EXPECT_EQ(store.context.macid, QStringLiteral("002"));
    EXPECT_EQ(store.context.workid, QStringLiteral("4"));
    EXPECT_EQ(store.context.bankname, QStringLiteral("工商银行"));

    // No m_poslist row matches this id, so the second load changes nothing and workid keeps "4".
    store.context.hardid = QStringLiteral("UNKNOWN");
    LoadTerminalContext(store.dm(), store.context);
    EXPECT_EQ(store.context.workid, QStringLiteral("4"));
}

}  // namespace
