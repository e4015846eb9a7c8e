/*
 * Tests StartShift on the embedded store that ShiftStoreTest sets up. Cases cover choosing the
 * planned shift by server time and the writes of a new shift: the counter, buy record, day summary
 * and terminal row. They also cover checking the float, resuming or taking over a running shift,
 * refusals, and rollback when a write fails or the terminal row is taken meanwhile. Most cases
 * arrange the terminal row with setTerminal, reset the prompter, call startWith, then compare the
 * return code, the prompt texts and the stored rows.
 */
#include "terminal/shift/start_shift.h"

#include "terminal/shift/tests/shift_store.h"

#include <QSqlRecord>
#include <QStringList>

#include <optional>

namespace {

// Stored curdate texts for the day before kToday and for kToday itself, in the form the terminal
// row keeps.
const QString kYesterday = QStringLiteral("2026-12-11 00:00:00");
const QString kTodayText = QStringLiteral("2026-12-12 00:00:00");

class StartShiftTest : public ShiftStoreTest {
protected:
    // Queues the float answer, where nullopt acts as a cancelled input, then runs StartShift on a
    // new session and returns its code.
    int startWith(std::optional<QString> floatText)
    {
        prompter.type(std::move(floatText));
        ShiftSession s = session();
        return StartShift(s);
    }

    // Joins the first result row with '|' so a whole row compares as one string; an empty result
    // reads "<no row>".
    QString row(const QString &text)
    {
        QSqlQuery q = sql(text);
        if (!q.next())
            return QStringLiteral("<no row>");
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i).toString();
        return values.join(QLatin1Char('|'));
    }
};

// The chosen shift is the first planned one whose end is not yet past on the server clock. At
// 14:00 the end of "01" still counts, and one second later "02" is taken. At 23:00 both have
// ended, so the start is refused without asking for a float.
TEST_F(StartShiftTest, TakesTheFirstPlannedShiftNotYetEndedOnTheServerClock)
{
    const struct {
        QTime serverTime;
        int answer;
        QString workid;
        QStringList messages;
    } cases[] = {
        {QTime(7, 0), kShiftReady, QStringLiteral("01"), {}},
        {QTime(13, 0), kShiftReady, QStringLiteral("01"), {}},
        {QTime(14, 0), kShiftReady, QStringLiteral("01"), {}},
        {QTime(14, 0, 1), kShiftReady, QStringLiteral("02"), {}},
        {QTime(15, 0), kShiftReady, QStringLiteral("02"), {}},
        {QTime(23, 0), kShiftRefused, QString(),
         {QStringLiteral("没有找到当日的班次:  2026-12-11")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.serverTime.toString().toStdString());
        // A shift finished yesterday by another operator, so every case opens a new shift.
        setTerminal({.state = QStringLiteral("完成"), .curdate = kYesterday,
                     .userid = QStringLiteral("5"), .workid = QStringLiteral("02")});
        // A fresh prompter keeps texts and inputsShown to this case alone.
        prompter = ScriptedPrompter();
        setServerTime(c.serverTime);

        EXPECT_EQ(startWith(QStringLiteral("100")), c.answer);
        EXPECT_EQ(prompter.texts(), c.messages);
        if (c.answer == kShiftReady) {
            ASSERT_EQ(prompter.inputsShown.size(), 1u);
            EXPECT_EQ(prompter.inputsShown[0].prompt,
                      QStringLiteral("进入 ") + c.workid + QStringLiteral("  请输入零用金"));
            EXPECT_EQ(prompter.inputsShown[0].caption, QStringLiteral("确认"));
            EXPECT_EQ(prompter.inputsShown[0].initial, QString());
            EXPECT_EQ(scalar(QStringLiteral("select workid from m_poslist where hardid='HD1'")),
                      c.workid);
        } else {
            EXPECT_TRUE(prompter.inputsShown.empty());
            // The refused start leaves the terminal state as it was.
            EXPECT_EQ(scalar(QStringLiteral("select state from m_poslist where hardid='HD1'")),
                      QStringLiteral("完成"));
        }
    }
}

// The local clock is set to the evening before while the server reads 13:00 today. The expected
// rows show ru_date, the memo texts and LCID carrying the local date, and dateno and curdate
// carrying the server date.
TEST_F(StartShiftTest, NewShiftWritesItsRecordDaySummaryAndTerminalRowInOneGo)
{
    // The local clock stamps texts; the server's date is the business date.
    localClock.set(QDateTime(QDate(2026, 12, 11), QTime(23, 59, 58)));
    setServerTime(QTime(13, 0));

    ASSERT_EQ(startWith(QStringLiteral("150.5")), kShiftReady);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(slips.operatorChangeSlips, 1);
    EXPECT_EQ(slips.datenoAtOperatorChange, QStringLiteral("2026-12-12"));
    // The slip looks up the day summary of the shift just opened, not the one before it.
    EXPECT_EQ(slips.workidAtOperatorChange,
              scalar(QStringLiteral("select workid from m_poslist where hardid='HD1'")).toString());
    EXPECT_EQ(context.dateno, QStringLiteral("2026-12-12"));

    // Only the DX counter moves, from 41 to 42; the CG and ZZ rows are untouched.
    EXPECT_EQ(row(QStringLiteral("select group_concat(fix||'='||bianhao) from "
                                 "(select * from T_bianhao order by fix)")),
              QStringLiteral("CG=500,DX=42,ZZ=900"));
    // The record's id is read back so the buyid columns of the other tables can be compared with
    // it.
    const QString buyid = scalar(QStringLiteral("select id from buy")).toString();
    // The record number is the prefix plus the raised counter, zero-padded to seven digits:
    // DX0000042.
    EXPECT_EQ(row(QStringLiteral(
                  "select bianhao,bianhao_type,ru_date,ru_datetime,login_id,login_name,person_id,"
                  "person_name,contacts_id,contacts_name,house_id,house_name,memo,memo2,"
                  "sum_number,sum_money,sum_money_chengben,sum_youhui,sum_fukuan2,sum_fukuan,"
                  "bank_id,bank_name,isok,chong,LCID from buy")),
              QStringLiteral("DX0000042|店销|2026-12-11|2026-12-11 23:59:58|7|张三|7|张三||001|3|"
                             "一号仓|开始:23:59:58进行中|001 销售2026-12-11 班次:01 机器:01|"
                             "0|0|0|0|0|0|7|现 金|1|0|001-2026-12-11-01-01"));
    // The day summary opens with the typed float as start_money, every total at zero, and the
    // shift's buyid.
    EXPECT_EQ(row(QStringLiteral(
                  "select macid,posid,workid,hardid,userid,start_money,state,sum_money,diff_money,"
                  "salexj,saleyhk,saleczk,salenums,sales,zkje,backm,backnums,buyid,dateno "
                  "from m_mac_daysum_info")),
              QStringLiteral("001|01|01|HD1|7|150.5|上班中|0|0|0|0|0|0|0|0|0|0|") + buyid
                  + QStringLiteral("|2026-12-12 00:00:00"));
    // The terminal row links the same buyid, stores the server date as curdate, and takes operator
    // 7 and startM 150.5.
    EXPECT_EQ(row(QStringLiteral(
                  "select buyid,realm,workid,state,curdate,userid,currM,startM,xj,yhk,czk,"
                  "salenums,backm,backnums,zkje from m_poslist where hardid='HD1'")),
              buyid + QStringLiteral("|0|01|工作中|2026-12-12 00:00:00|7|0|150.5|0|0|0|0|0|0|0"));
}

// The trigger inserts a second buy row right after the shift's own. The ids written to the
// terminal row and the day summary must still be the shift's, not the latest row of the table.
TEST_F(StartShiftTest, KeepsTheIdOfItsOwnShiftRecordWhenAnotherLandsRightAfter)
{
    sql(QStringLiteral("create trigger other_client after insert on buy "
                       "when new.bianhao_type='店销' begin "
                       "insert into buy (bianhao,bianhao_type) values ('CG0000001','采购'); end"));

    ASSERT_EQ(startWith(QStringLiteral("0")), kShiftReady);
    const QVariant own = scalar(QStringLiteral("select id from buy where bianhao='DX0000042'"));
    // Shows the other row landed after the shift's own record.
    EXPECT_LT(own.toLongLong(), scalar(QStringLiteral("select max(id) from buy")).toLongLong());
    EXPECT_EQ(scalar(QStringLiteral("select buyid from m_poslist where hardid='HD1'")), own);
    EXPECT_EQ(scalar(QStringLiteral("select buyid from m_mac_daysum_info")), own);
}

// Cases: the counter goes up by one. A NULL counter counts as zero and gives 1. 9999999 becomes
// 10000000, kept at eight digits. With no DX row the number has no prefix and no counter row is
// created.
TEST_F(StartShiftTest, ShiftRecordIsNumberedFromTheStoreSalesCounter)
{
    const struct {
        const char *name;
        const char *arrange;
        QString bianhao;
        QVariant counterAfter;
    } cases[] = {
        {"counter raised by one", "update T_bianhao set bianhao=41 where fix='DX'",
         QStringLiteral("DX0000042"), 42},
        {"counter never set", "update T_bianhao set bianhao=NULL where fix='DX'",
         QStringLiteral("DX0000001"), 1},
        {"more than seven digits are kept", "update T_bianhao set bianhao=9999999 where fix='DX'",
         QStringLiteral("DX10000000"), 10000000},
        {"no counter row", "delete from T_bianhao where fix='DX'", QStringLiteral("0000001"),
         QVariant()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty tables and a DX counter at 41, then applies its own
        // arrangement.
        sql(QStringLiteral("delete from buy"));
        sql(QStringLiteral("delete from m_mac_daysum_info"));
        sql(QStringLiteral("delete from T_bianhao where fix='DX'"));
        sql(QStringLiteral("insert into T_bianhao (bianhao,fix,bianhao_type,isok) values "
                           "(41,'DX','店销',1)"));
        sql(QString::fromUtf8(c.arrange));
        setTerminal({.state = QStringLiteral("完成"), .curdate = kYesterday});
        prompter = ScriptedPrompter();

        ASSERT_EQ(startWith(QStringLiteral("10")), kShiftReady);
        EXPECT_EQ(scalar(QStringLiteral("select bianhao from buy")).toString(), c.bianhao);
        EXPECT_EQ(scalar(QStringLiteral("select bianhao from T_bianhao where fix='DX'")),
                  c.counterAfter);
        // Whatever the DX case, the other counters stay as they were.
        EXPECT_EQ(row(QStringLiteral("select group_concat(fix||'='||bianhao) from "
                                     "(select * from T_bianhao where fix<>'DX' order by fix)")),
                  QStringLiteral("CG=500,ZZ=900"));
    }
}

// Cases: "0" is accepted, and surrounding blanks are dropped, so " 20 " stores 20. A negative
// value, text and an empty answer are refused with a message quoting the input. A cancelled input
// is refused with no message.
TEST_F(StartShiftTest, FloatMustBeANumberNotBelowZero)
{
    const struct {
        std::optional<QString> typed;
        int answer;
        QStringList messages;
        QString startM;
    } cases[] = {
        {QStringLiteral("0"), kShiftReady, {}, QStringLiteral("0")},
        {QStringLiteral(" 20 "), kShiftReady, {}, QStringLiteral("20")},
        {QStringLiteral("-5"), kShiftRefused, {QStringLiteral("你输入的不是金额 -5")}, {}},
        {QStringLiteral("abc"), kShiftRefused, {QStringLiteral("你输入的不是金额 abc")}, {}},
        {QString(), kShiftRefused, {QStringLiteral("你输入的不是金额 ")}, {}},
        {std::nullopt, kShiftRefused, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.value_or(QStringLiteral("<cancel>")).toStdString());
        setTerminal({.state = QStringLiteral("完成"), .curdate = kYesterday});
        prompter = ScriptedPrompter();
        // Snapshots taken before the call show that a refused float writes neither the terminal
        // row nor a buy record.
        const QString before = terminalRow();
        const qlonglong records = scalar(QStringLiteral("select count(*) from buy")).toLongLong();

        EXPECT_EQ(startWith(c.typed), c.answer);
        EXPECT_EQ(prompter.texts(), c.messages);
        if (c.answer == kShiftReady) {
            EXPECT_EQ(scalar(QStringLiteral("select startM from m_poslist where hardid='HD1'"))
                          .toString(),
                      c.startM);
        } else {
            EXPECT_EQ(terminalRow(), before);
            EXPECT_EQ(scalar(QStringLiteral("select count(*) from buy")).toLongLong(), records);
        }
    }
}

// Operator 7, the one logged in by the fixture, already works today's shift. The start asks
// nothing, prints no slip and writes nothing. It only fills posid, workid and dateno in the
// context, which is cleared first to prove it.
TEST_F(StartShiftTest, SameOperatorResumesWithoutAnyQuestionOrWrite)
{
    setTerminal({.state = QStringLiteral("工作中"), .curdate = kTodayText,
                 .userid = QStringLiteral("7"), .workid = QStringLiteral("02"),
                 .startM = QStringLiteral("200"), .currM = QStringLiteral("1234.5"),
                 .buyid = QStringLiteral("12")});
    context.posid.clear();
    context.workid.clear();
    const QString before = terminalRow();

    EXPECT_EQ(startWith(std::nullopt), kShiftReady);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(prompter.inputsShown.empty());
    EXPECT_EQ(slips.operatorChangeSlips, 0);
    EXPECT_EQ(terminalRow(), before);
    EXPECT_EQ(context.posid, QStringLiteral("01"));
    EXPECT_EQ(context.workid, QStringLiteral("02"));
    EXPECT_EQ(context.dateno, QStringLiteral("2026-12-12"));
}

// Operator 5 runs the shift, so operator 7 must confirm the till total. That total is startM 200
// plus currM 1234.5, which is 1434.5. Ok takes the row over for 7 and prints one slip. Cancel
// keeps 5 and adds a message. Neither writes a buy record.
TEST_F(StartShiftTest, AnotherOperatorConfirmsTheTillAmountToTakeOver)
{
    const struct {
        PromptAnswer answer;
        int result;
        QString userid;
        int slipsPrinted;
        QStringList messages;
    } cases[] = {
        {PromptAnswer::Ok, kShiftReady, QStringLiteral("7"), 1, {}},
        {PromptAnswer::Cancel, kShiftRefused, QStringLiteral("5"), 0,
         {QStringLiteral("你不同意进入")}},
    };
    const QString question =
        QStringLiteral("你是换班人员 现有收款台总额是: 1434.5 ,请核对，如无误请进入。");
    for (const auto &c : cases) {
        setTerminal({.state = QStringLiteral("工作中"), .curdate = kTodayText,
                     .userid = QStringLiteral("5"), .workid = QStringLiteral("02"),
                     .startM = QStringLiteral("200"), .currM = QStringLiteral("1234.5")});
        prompter = ScriptedPrompter();
        // The slip count is compared per case, so the recorder starts empty each time.
        slips = RecordingSlips();
        prompter.answer(c.answer);

        EXPECT_EQ(startWith(std::nullopt), c.result);
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_EQ(prompter.shown[0].text, question);
        EXPECT_EQ(prompter.shown[0].caption, QString());
        EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::OkCancel);
        // The first text is the question itself; the rest are the messages after the answer.
        EXPECT_EQ(prompter.texts().mid(1), c.messages);
        EXPECT_EQ(scalar(QStringLiteral("select userid from m_poslist where hardid='HD1'")),
                  c.userid);
        EXPECT_EQ(slips.operatorChangeSlips, c.slipsPrinted);
        if (c.slipsPrinted) {
            EXPECT_EQ(slips.datenoAtOperatorChange, QStringLiteral("2026-12-12"));
        }
        EXPECT_EQ(scalar(QStringLiteral("select count(*) from buy")).toInt(), 0);
    }
}

// Cases: a shift still open from yesterday is reported with its date and shift. A curdate after
// the server date is refused whatever the state. An unknown state is refused with no message. None
// of them asks for a float, changes the row or prints a slip.
TEST_F(StartShiftTest, RefusesOnDatesAndStatesItCannotWorkWith)
{
    const struct {
        const char *name;
        QString state;
        QString curdate;
        int answer;
        QStringList messages;
    } cases[] = {
        {"yesterday's shift still open", QStringLiteral("工作中"), kYesterday, kEarlierShiftOpen,
         {QStringLiteral("存在尚未结存的班次,请先结存 日期:2026-12-11 班次:02")}},
        {"server date before business date", QStringLiteral("完成"),
         QStringLiteral("2026-12-13 00:00:00"), kServerDateBeforeBusinessDate,
         {QStringLiteral("系统时间错误了 ! 系统日期：2026-12-12  软件日期 2026-12-13")}},
        {"running shift dated tomorrow", QStringLiteral("工作中"),
         QStringLiteral("2026-12-13 00:00:00"), kServerDateBeforeBusinessDate,
         {QStringLiteral("系统时间错误了 ! 系统日期：2026-12-12  软件日期 2026-12-13")}},
        {"unknown state", QStringLiteral("暂停"), kTodayText, kShiftRefused, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        setTerminal({.state = c.state, .curdate = c.curdate, .userid = QStringLiteral("7"),
                     .workid = QStringLiteral("02")});
        prompter = ScriptedPrompter();
        const QString before = terminalRow();

        EXPECT_EQ(startWith(QStringLiteral("100")), c.answer);
        EXPECT_EQ(prompter.texts(), c.messages);
        EXPECT_TRUE(prompter.inputsShown.empty());
        EXPECT_EQ(terminalRow(), before);
        EXPECT_EQ(slips.operatorChangeSlips, 0);
    }
}

// No terminal row has this hardid, so the start stops with a message naming it.
TEST_F(StartShiftTest, UnregisteredTerminalIsRefused)
{
    context.hardid = QStringLiteral("NOPE");
    EXPECT_EQ(startWith(std::nullopt), kShiftRefused);
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("尚未注册的机器: NOPE")});
}

// A day summary already present for the same terminal, shift and date is replaced. One row
// remains, in the started state, with diff_money back to 0.
TEST_F(StartShiftTest, ReopeningTheSamePlannedShiftReplacesItsDaySummary)
{
    setTerminal({.state = QStringLiteral("完成"), .curdate = kTodayText,
                 .workid = QStringLiteral("01")});
    sql(QStringLiteral("insert into m_mac_daysum_info (macid,posid,workid,hardid,dateno,buyid,"
                       "state,diff_money) values ('001','01','01','HD1','2026-12-12 00:00:00',3,"
                       "'结束',99)"));

    ASSERT_EQ(startWith(QStringLiteral("10")), kShiftReady);
    EXPECT_EQ(row(QStringLiteral("select count(*),max(state),max(diff_money) from m_mac_daysum_info "
                                 "where hardid='HD1' and workid='01'")),
              QStringLiteral("1|上班中|0"));
}

// With the day summary table gone, the new shift fails partway. The transaction is not left open,
// the terminal row and buy table are unchanged, and the counter is still 41, so the earlier writes
// were undone.
TEST_F(StartShiftTest, FailureInsideTheNewShiftLeavesNothingWritten)
{
    sql(QStringLiteral("drop table m_mac_daysum_info"));
    const QString before = terminalRow();

    EXPECT_EQ(startWith(QStringLiteral("10")), kShiftRefused);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(dm->UniTransaction1().Active());
    EXPECT_EQ(terminalRow(), before);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from buy")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select bianhao from T_bianhao where fix='DX'")).toInt(), 41);
    EXPECT_EQ(slips.operatorChangeSlips, 0);
}

// A second copy of the till, started at the same moment, opened its shift first.
TEST_F(StartShiftTest, ATerminalRowAlreadyWorkingIsNotTakenAgain)
{
    // The trigger marks the terminal row as working while the start inserts its record. The start
    // refuses, and the row matches its snapshot, so the trigger's update is rolled back with the
    // rest.
    sql(QStringLiteral("create trigger other_copy after insert on buy begin "
                       "update m_poslist set state='工作中', workid='99' where hardid='HD1'; end"));
    const QString before = terminalRow();

    EXPECT_EQ(startWith(QStringLiteral("10")), kShiftRefused);
    EXPECT_FALSE(dm->UniTransaction1().Active());
    EXPECT_EQ(terminalRow(), before);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from buy")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from m_mac_daysum_info")).toInt(), 0);
    EXPECT_EQ(slips.operatorChangeSlips, 0);
}

}  // namespace
