/*
 * Tests CloseShift, and its hand-off to StartShift, against the test store. The fixture leaves
 * shift 01 of today running on HD1 with a shift record in buy and one day-summary row, and sets
 * the server time after the shift's planned end. Each case re-runs the shift and scripts the
 * prompter: answers are consumed by questions in order and typed values by input prompts. The case
 * then checks the returned code, every message shown, and what was written to m_poslist,
 * m_mac_daysum_info and buy and to the recorded slips.
 */
#include "terminal/shift/close_shift.h"

#include "terminal/shift/start_shift.h"

#include "terminal/shift/tests/shift_store.h"

#include <QStringList>

#include <optional>

namespace {

// The float 200 plus the cash 1234.5 gives the total 1434.5 shown in the first line.
const QString kSummary = QStringLiteral(
    "本机:HD1 日期：2026-12-12 班次 :01    可以下班汇总\r\n"
    "总现金：1434.5\r\n"
    "其中:  \r\n"
    "零用金: 200\r\n"
    "现    金: 1234.5\r\n"
    "确认无误么?");
const QString kNothingTyped = QStringLiteral("你没有输入！退出结存操作！");
// This matches the memo writeNewShift writes when a shift starts at 08:01:12.
const QString kRunningMemo = QStringLiteral("开始:08:01:12进行中");

// Shift "01" (08:00-14:00) of today running with float 200 and 1234.5 taken.
class CloseShiftTest : public ShiftStoreTest {
protected:
    void SetUp() override
    {
        ShiftStoreTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so this check stops the
        // fixture from going on with no store.
        if (HasFatalFailure())
            return;
        sql(QStringLiteral("insert into buy (bianhao,bianhao_type,memo) values "
                           "('DX0000042','店销','") + kRunningMemo + QStringLiteral("')"));
        // The id of the shift record is read back, so that the terminal row and the day summary
        // point at it.
        buyid = scalar(QStringLiteral("select id from buy")).toString();
        runShift(QStringLiteral("2026-12-12 00:00:00"));
        // 14:02:33 is after shift 01's planned end at 14:00, and it becomes the end time in the
        // closed memo.
        setServerTime(QTime(14, 2, 33));
    }

    // The running operator is "5" while the context operator is "7", so a closed day summary shows
    // which operator closed the shift.
    void runShift(const QString &curdate, const QString &state = QStringLiteral("工作中"),
                  const QString &workid = QStringLiteral("01"))
    {
        setTerminal({.state = state, .curdate = curdate, .userid = QStringLiteral("5"),
                     .workid = workid, .startM = QStringLiteral("200"),
                     .currM = QStringLiteral("1234.5"), .buyid = buyid});
        // Every summary row is replaced by one running row with zero sums, so each loop case
        // starts from the same store.
        sql(QStringLiteral("delete from m_mac_daysum_info"));
        sql(QStringLiteral("insert into m_mac_daysum_info (macid,posid,workid,hardid,userid,dateno,"
                           "buyid,state,start_money,sum_money,diff_money) values "
                           "('001','01','01','HD1','5','")
            + curdate + QStringLiteral("',") + buyid + QStringLiteral(",'上班中',200,0,0)"));
        sql(QStringLiteral("update buy set memo='") + kRunningMemo + QStringLiteral("'"));
        // Fresh prompter and slips stop scripted answers, shown messages and recorded slips of an
        // earlier case from carrying over.
        prompter = ScriptedPrompter();
        slips = RecordingSlips();
    }

    int close()
    {
        ShiftSession s = session();
        return CloseShift(s);
    }

    QString terminalState()
    {
        // Gives state and realm joined by "|", or an empty string when HD1 has no row.
        QSqlQuery q = sql(QStringLiteral("select state,realm from m_poslist where hardid='HD1'"));
        return q.next() ? q.value(0).toString() + QLatin1Char('|') + q.value(1).toString()
                        : QString();
    }

    QString daySummary()
    {
        QSqlQuery q = sql(QStringLiteral("select userid,diff_money,sum_money,state "
                                         "from m_mac_daysum_info where hardid='HD1'"));
        if (!q.next())
            return QString();
        return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString()}
            .join(QLatin1Char('|'));
    }

    QString memo() { return scalar(QStringLiteral("select memo from buy")).toString(); }

    // These are the values runShift wrote: the state still working, realm reset to 0 by
    // setTerminal, the summary still held by operator 5 with zero sums, the start memo unchanged
    // and no close slip.
    void expectNothingWritten()
    {
        EXPECT_EQ(terminalState(), QStringLiteral("工作中|0"));
        EXPECT_EQ(daySummary(), QStringLiteral("5|0|0|上班中"));
        EXPECT_EQ(memo(), kRunningMemo);
        EXPECT_TRUE(slips.closeSlips.empty());
    }

    // realm takes currM (1234.5), the memo gains the end time 14:02:33, and exactly one close slip
    // is printed, for machine 001, pos 01, today and shift 01.
    void expectClosed(const QString &daySummaryRow)
    {
        EXPECT_EQ(terminalState(), QStringLiteral("完成|1234.5"));
        EXPECT_EQ(daySummary(), daySummaryRow);
        EXPECT_EQ(memo(), QStringLiteral("开始:08:01:12 结束:14:02:33      "));
        EXPECT_EQ(slips.closeSlips,
                  (std::vector<RecordingSlips::CloseSlip>{
                      {QStringLiteral("001"), QStringLiteral("01"), kToday, QStringLiteral("01")}}));
    }

    QString buyid;
};

// After Ok to the summary, the typed total has to match the shown text exactly. "1434.50" and "
// 1434.5" are equal in value but are refused, and a cancelled input gives the nothing-typed
// message. A close by agreement leaves the summary in the 结束 state.
TEST_F(CloseShiftTest, AgreeingMeansTypingTheSoftwareTotalExactlyAsShown)
{
    const struct {
        std::optional<QString> typed;
        int answer;
        QStringList messages;
    } cases[] = {
        {QStringLiteral("1434.5"), kShiftClosed, {kSummary}},
        {QStringLiteral("1434.50"), kShiftCloseRefused,
         {kSummary, QStringLiteral("你已经确认收款总额和实际收款相同,必须输入相同的数值，请重新结存")}},
        {QStringLiteral(" 1434.5"), kShiftCloseRefused,
         {kSummary, QStringLiteral("你已经确认收款总额和实际收款相同,必须输入相同的数值，请重新结存")}},
        {std::nullopt, kShiftCloseRefused, {kSummary, kNothingTyped}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.value_or(QStringLiteral("<cancel>")).toStdString());
        runShift(QStringLiteral("2026-12-12 00:00:00"));
        // Ok to the summary is the operator agreeing with the software's total.
        prompter.answer(PromptAnswer::Ok);
        prompter.type(c.typed);

        EXPECT_EQ(close(), c.answer);
        EXPECT_EQ(prompter.texts(), c.messages);
        EXPECT_EQ(prompter.shown[0].caption, QString());
        EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::OkCancel);
        ASSERT_EQ(prompter.inputsShown.size(), 1u);
        EXPECT_EQ(prompter.inputsShown[0].caption, QStringLiteral("确认"));
        EXPECT_EQ(prompter.inputsShown[0].prompt,
                  QStringLiteral("请输入本班次的实际收款总额  - 软件统计为：1434.5"));
        if (c.answer == kShiftClosed)
            expectClosed(QStringLiteral("7|1434.5|1434.5|结束"));
        else
            expectNothingWritten();
    }
}

// Cancel to the summary leads to declaring another amount, which is trimmed before use, so "  1400
// " is confirmed as 1400. Typing the software's own total, or cancelling the confirmation, leaves
// the shift open. Non-numeric or empty text is refused with a message. A declared close stores
// 1400 and 1434.5 and the 完成 state.
TEST_F(CloseShiftTest, DeclaringADifferentAmountNeedsANumberAndAConfirmation)
{
    const QString confirm1400 = QStringLiteral("你输入的收款总额: 1400 和实际的不同: 1434.5 确定么？");
    const struct {
        std::optional<QString> typed;
        PromptAnswer confirmation;
        int answer;
        QStringList messages;
    } cases[] = {
        {QStringLiteral("  1400 "), PromptAnswer::Ok, kShiftClosed, {kSummary, confirm1400}},
        {QStringLiteral("1434.5"), PromptAnswer::Ok, kShiftNotClosed, {kSummary}},
        {QStringLiteral("1400"), PromptAnswer::Cancel, kShiftNotClosed, {kSummary, confirm1400}},
        {QStringLiteral("abc"), PromptAnswer::Ok, kShiftCloseRefused,
         {kSummary, QStringLiteral("你输入的不是金额 abc")}},
        {QString(), PromptAnswer::Ok, kShiftCloseRefused,
         {kSummary, QStringLiteral("你输入的不是金额 ")}},
        {std::nullopt, PromptAnswer::Ok, kShiftCloseRefused, {kSummary, kNothingTyped}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.value_or(QStringLiteral("<cancel>")).toStdString());
        runShift(QStringLiteral("2026-12-12 00:00:00"));
        // The first answer goes to the summary and the second to the amount confirmation; the
        // typed value goes to the single input prompt.
        prompter.answer(PromptAnswer::Cancel);
        prompter.answer(c.confirmation);
        prompter.type(c.typed);

        EXPECT_EQ(close(), c.answer);
        EXPECT_EQ(prompter.texts(), c.messages);
        ASSERT_EQ(prompter.inputsShown.size(), 1u);
        EXPECT_EQ(prompter.inputsShown[0].prompt,
                  QStringLiteral("请输入本班次的实际收款总额 - 软件统计为：1434.5"));
        if (c.answer == kShiftClosed)
            expectClosed(QStringLiteral("7|1400|1434.5|完成"));
        else
            expectNothingWritten();
    }
}

// Only the server clock decides here. At 13:59 the close is refused with the planned end; at
// exactly 14:00 it returns kShiftNotClosed with no message; from 14:01 it reaches the summary.
// Nothing is typed in any case, so the terminal stays working throughout.
TEST_F(CloseShiftTest, ClosesOnlyOnceThePlannedEndHasPassedOnTheServerClock)
{
    const struct {
        QDateTime serverNow;
        QString curdate;
        int answer;
        QStringList messages;
    } cases[] = {
        {QDateTime(kToday, QTime(13, 59)), QStringLiteral("2026-12-12 00:00:00"),
         kShiftEndNotReached, {QStringLiteral("未到下班时间: 2026-12-12 14:00:00")}},
        {QDateTime(kToday, QTime(14, 0)), QStringLiteral("2026-12-12 00:00:00"), kShiftNotClosed,
         {}},
        {QDateTime(kToday, QTime(14, 1)), QStringLiteral("2026-12-12 00:00:00"),
         kShiftCloseRefused, {kSummary, kNothingTyped}},
        // Yesterday's shift ended yesterday: closable at once.
        {QDateTime(kToday, QTime(9, 0)), QStringLiteral("2026-12-11 00:00:00"), kShiftCloseRefused,
         {QString(kSummary).replace(QStringLiteral("2026-12-12"), QStringLiteral("2026-12-11")),
          kNothingTyped}},
        // A business date after the server's date is never closed.
        {QDateTime(kToday, QTime(20, 0)), QStringLiteral("2026-12-13 00:00:00"), kShiftNotClosed,
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.serverNow.toString().toStdString() + " " + c.curdate.toStdString());
        runShift(c.curdate);
        // This overrides the server time set in SetUp for this case only.
        serverClock.set(c.serverNow);

        EXPECT_EQ(close(), c.answer);
        EXPECT_EQ(prompter.texts(), c.messages);
        EXPECT_EQ(terminalState(), QStringLiteral("工作中|0"));
    }
}

// None of these cases reaches the input prompt or a slip. A closed or never-started terminal is
// refused with a message, a workid absent from m_workid silently returns kShiftNotClosed, and an
// unknown hardid shows the unregistered-machine message.
TEST_F(CloseShiftTest, RefusesWhenThereIsNoShiftToClose)
{
    const struct {
        const char *name;
        QString hardid;
        QString state;
        QString workid;
        int answer;
        QStringList messages;
    } cases[] = {
        {"closed", QStringLiteral("HD1"), QStringLiteral("完成"), QStringLiteral("01"),
         kShiftCloseRefused, {QStringLiteral("本机没有需要结账的班次!")}},
        {"never started", QStringLiteral("HD1"), QStringLiteral("未开始"), QStringLiteral("01"),
         kShiftCloseRefused, {QStringLiteral("本机没有需要结账的班次!")}},
        {"shift not in the plan", QStringLiteral("HD1"), QStringLiteral("工作中"),
         QStringLiteral("09"), kShiftNotClosed, {}},
        {"unregistered", QStringLiteral("NOPE"), QStringLiteral("工作中"), QStringLiteral("01"),
         kShiftCloseRefused, {QStringLiteral("尚未注册的机器: NOPE")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        runShift(QStringLiteral("2026-12-12 00:00:00"), c.state, c.workid);
        // The hardid changes after runShift, because setTerminal always updates the HD1 row.
        context.hardid = c.hardid;

        EXPECT_EQ(close(), c.answer);
        EXPECT_EQ(prompter.texts(), c.messages);
        EXPECT_TRUE(prompter.inputsShown.empty());
        EXPECT_TRUE(slips.closeSlips.empty());
    }
}

// With the day summary gone, the terminal row and the memo are left as they were and no
// transaction stays active.
TEST_F(CloseShiftTest, WithoutItsDaySummaryNothingOfTheCloseIsKept)
{
    sql(QStringLiteral("delete from m_mac_daysum_info"));
    prompter.type(QStringLiteral("1434.5"));

    EXPECT_EQ(close(), kShiftNotClosed);
    EXPECT_EQ(terminalState(), QStringLiteral("工作中|0"));
    EXPECT_EQ(memo(), kRunningMemo);
    EXPECT_TRUE(slips.closeSlips.empty());
    EXPECT_FALSE(dm->UniTransaction1().Active());
}

// The store refusing the close's last write stands for the till being killed there.
TEST_F(CloseShiftTest, ACloseCutShortLeavesTheShiftRunningAndSaysWhyOnce)
{
    // The trigger aborts any update on buy with "disk full", so the close fails at the shift
    // record.
    sql(QStringLiteral("create trigger cut before update on buy begin "
                       "select raise(abort, 'disk full'); end"));
    prompter.type(QStringLiteral("1434.5"));

    EXPECT_EQ(close(), kShiftNotClosed);
    expectNothingWritten();
    EXPECT_FALSE(dm->UniTransaction1().Active());
    // Exactly two messages are shown: the summary and one error carrying the store's text.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_TRUE(prompter.shown.back().text.contains(QStringLiteral("disk full")));
}

// Typed values are consumed in order: 1434.5 closes yesterday's shift, and 50 becomes the float of
// the shift StartShift then opens. The first StartShift is refused because yesterday's shift still
// runs. After the close the terminal is 完成, so the second call opens the plan's shift 01 and
// prints the only operator-change slip.
TEST_F(CloseShiftTest, YesterdaysOpenShiftIsClosedBeforeTodaysFirstShiftOpens)
{
    runShift(QStringLiteral("2026-12-11 00:00:00"));
    setServerTime(QTime(9, 0));
    prompter.type(QStringLiteral("1434.5"));
    prompter.type(QStringLiteral("50"));
    ShiftSession s = session();

    ASSERT_EQ(StartShift(s), kEarlierShiftOpen);
    ASSERT_EQ(CloseShift(s), kShiftClosed);
    ASSERT_EQ(StartShift(s), kShiftReady);

    EXPECT_EQ(prompter.texts().first(),
              QStringLiteral("存在尚未结存的班次,请先结存 日期:2026-12-11 班次:01"));
    EXPECT_EQ(slips.closeSlips,
              (std::vector<RecordingSlips::CloseSlip>{{QStringLiteral("001"), QStringLiteral("01"),
                                                       QDate(2026, 12, 11), QStringLiteral("01")}}));
    EXPECT_EQ(slips.operatorChangeSlips, 1);
    // Both summaries remain: yesterday's ended with float 200, and today's runs with float 50.
    EXPECT_EQ(scalar(QStringLiteral("select group_concat(dateno||' '||state||' '||start_money,',') "
                                    "from (select * from m_mac_daysum_info order by dateno)"))
                  .toString(),
              QStringLiteral("2026-12-11 00:00:00 结束 200.0,2026-12-12 00:00:00 上班中 50.0"));
    EXPECT_EQ(scalar(QStringLiteral("select state||' '||curdate||' '||workid||' '||startM "
                                    "from m_poslist where hardid='HD1'"))
                  .toString(),
              QStringLiteral("工作中 2026-12-12 00:00:00 01 50.0"));
}

}  // namespace
