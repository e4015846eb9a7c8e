// A till killed in the middle of a commit: the store it leaves holds the whole sale or the
// untouched working sale, never a part of either.
#include "terminal/checkout/tests/commit_fixture.h"
#include "terminal/session/store_values.h"

#include <QProcess>

namespace {

// One kill point of the crash test; name becomes the test's suffix.
struct CrashCase {
    const char *name;
    // The write the till is killed in; none: killed right after the commit.
    const char *killedIn;
};

class CommitCrashTest : public CommitTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CommitCrashTest, LeavesTheWholeSaleOrNoneOfIt)
{
    const CrashCase &c = GetParam();
    // Two lines, 30 (with discount 0.5) and 70, summing to the 100 that memberTender pays.
    addLine({1001, 3, 10, 30, 0.5});
    addLine({1002, 70, 1, 70});
    // The trigger fires in that write. kill_now is registered only on the tool's connection, so it
    // is the tool that dies.
    if (c.killedIn)
        sql(QStringLiteral("create trigger kill_point after %1 begin select kill_now(); end")
                .arg(QLatin1String(c.killedIn)));
    // Snapshot before the till runs, compared with the store after a kill inside the bracket.
    const QStringList before = storeContents();
    // Drops the fixture's connection before the tool opens the same store.
    dm.reset();

    QProcess till;
    till.start(QStringLiteral(COMMIT_CRASH_TOOL),
               {dir.path(), c.killedIn ? QStringLiteral("in-bracket") : QStringLiteral("after-commit")});
    ASSERT_TRUE(till.waitForFinished(60000));
    // Any normal exit (the tool returns 2, 3 or 4) means the kill point was not reached; the
    // tool's output is printed with the failure.
    ASSERT_EQ(till.exitStatus(), QProcess::CrashExit)
        << till.readAllStandardOutput().toStdString() << till.readAllStandardError().toStdString();

    reopenStore();
    EXPECT_EQ(scalar(QStringLiteral("pragma integrity_check")).toString(), QStringLiteral("ok"));
    if (c.killedIn) {
        // Killed inside the bracket: every row of every sale table must match the snapshot
        // exactly.
        EXPECT_EQ(storeContents(), before);
        return;
    }
    // Killed after the commit: the working lines are gone and the sale's rows are present. currM
    // rises from 100 by the 95 left after the discount, the card goes 500 − 20 = 480, and item 2's
    // stock goes 50 − 1 = 49.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from m_sales_t")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from m_sales_d where saleid = 42")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from m_syfk_m where saleid = 42")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from m_hyxf where saleid = 42")).toInt(), 1);
    EXPECT_EQ(readMoney(scalar(QStringLiteral("select currM from m_poslist where hardid = 'HD-01'"))),
              Currency::fromInteger(195));
    EXPECT_EQ(readMoney(scalar(QStringLiteral("select val from m_czk where cardno = 'VIP001'"))),
              Currency::fromInteger(480));
    EXPECT_EQ(readMoney(scalar(QStringLiteral("select produits_number from produits"
                                              " where goods_id = 2"))),
              Currency::fromInteger(49));
}

// One case per write the commit makes, plus one after it has committed.
INSTANTIATE_TEST_SUITE_P(
    SaleCommit, CommitCrashTest,
    ::testing::Values(CrashCase{"WhileTheMemberIsCredited", "update on m_hyda"},
                      CrashCase{"WhileTheLinesAreCopied", "insert on m_sales_d"},
                      CrashCase{"WhileTheTerminalCounts", "update on m_poslist"},
                      CrashCase{"WhileThePaymentIsWritten", "insert on m_syfk_m"},
                      CrashCase{"InsideTheProcedure", "insert on buy_goods"},
                      CrashCase{"RightAfterTheCommit", nullptr}),
    [](const ::testing::TestParamInfo<CrashCase> &info) { return std::string(info.param.name); });

}  // namespace
