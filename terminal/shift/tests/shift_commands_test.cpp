/*
 * Tests HandoverCommand and ShiftCloseCommand against the test store, with stub main-window hooks
 * that record their names in calls. The stub's sale id is 42, and saleHasLines decides whether an
 * open sale is present. Each case resets the prompter and calls, then checks the questions shown,
 * which sale lines remain and which hooks ran, in order.
 */
#include "terminal/shift/shift_commands.h"

#include "terminal/shift/tests/shift_store.h"

#include <QStringList>

namespace {

class ShiftCommandsTest : public ShiftStoreTest {
protected:
    void SetUp() override
    {
        ShiftStoreTest::SetUp();
        if (HasFatalFailure())
            return;
        sql(QStringLiteral("insert into m_sales_t (id,saleid,spname) values "
                           "(1,42,'可乐'),(2,42,'面包'),(3,43,'牛奶')"));
    }

    MainWindowHooks window()
    {
        // The braced list is positional and follows the member order of MainWindowHooks: whether
        // the sale has lines, the sale id, closing the lines, hiding the window, and running the
        // startup sequence.
        return {
            [this] { return saleHasLines; },
            [] { return QStringLiteral("0000000042"); },
            [this] { calls << QStringLiteral("closeSaleLines"); },
            [this] { calls << QStringLiteral("hideMainWindow"); },
            [this] { calls << QStringLiteral("runStartupSequence"); },
        };
    }

    QString workingSales()
    {
        return scalar(QStringLiteral("select group_concat(id) from (select id from m_sales_t "
                                     "order by id)"))
            .toString();
    }

    bool saleHasLines = false;
    QStringList calls;
};

// Answering No removes nothing and runs no hook. Answering Yes deletes sale 42's lines and then
// runs close, hide and startup in that order.
TEST_F(ShiftCommandsTest, HandoverAsksBeforeDroppingTheOpenSale)
{
    const struct {
        PromptAnswer answer;
        QString workingSales;
        QStringList calls;
    } cases[] = {
        {PromptAnswer::No, QStringLiteral("1,2,3"), {}},
        {PromptAnswer::Yes, QStringLiteral("3"),
         {QStringLiteral("closeSaleLines"), QStringLiteral("hideMainWindow"),
          QStringLiteral("runStartupSequence")}},
    };
    for (const auto &c : cases) {
        prompter = ScriptedPrompter();
        calls.clear();
        saleHasLines = true;
        prompter.answer(c.answer);

        HandoverCommand(*dm, prompter, window());
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, QStringLiteral("是否取消此次交易，进行交接班？"));
        EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("提示"));
        EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::YesNo);
        EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Question);
        EXPECT_EQ(workingSales(), c.workingSales);
        EXPECT_EQ(calls, c.calls);
    }
}

// With no sale lines there is no question, nothing is deleted, and only hide and startup run.
TEST_F(ShiftCommandsTest, HandoverWithoutAnOpenSaleGoesStraightToTheNextLogin)
{
    HandoverCommand(*dm, prompter, window());
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(workingSales(), QStringLiteral("1,2,3"));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("hideMainWindow"),
                                  QStringLiteral("runStartupSequence")}));
}

// The cases run in order on the same store. An open sale is stopped with one message, and an early
// close adds the end-not-reached message and the failure message. Only the 14:30 close hands over,
// so the terminal ends as 完成.
TEST_F(ShiftCommandsTest, ShiftCloseCommandHandsOverOnlyAfterASuccessfulClose)
{
    setTerminal({.state = QStringLiteral("工作中"), .curdate = QStringLiteral("2026-12-12 00:00:00"),
                 .userid = QStringLiteral("7"), .workid = QStringLiteral("01"),
                 .startM = QStringLiteral("200"), .currM = QStringLiteral("1234.5"),
                 .buyid = QStringLiteral("1")});
    sql(QStringLiteral("insert into m_mac_daysum_info (macid,posid,workid,hardid,dateno,buyid,state)"
                       " values ('001','01','01','HD1','2026-12-12 00:00:00',1,'上班中')"));
    const struct {
        const char *name;
        bool saleHasLines;
        QTime serverTime;
        QStringList messages;
        QStringList calls;
    } cases[] = {
        {"sale open", true, QTime(14, 30), {QStringLiteral("请完成当前的交易")}, {}},
        {"too early", false, QTime(13, 0),
         {QStringLiteral("未到下班时间: 2026-12-12 14:00:00"), QStringLiteral("下班操作失败")}, {}},
        {"closed", false, QTime(14, 30), {},
         {QStringLiteral("hideMainWindow"), QStringLiteral("runStartupSequence")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        prompter = ScriptedPrompter();
        prompter.type(QStringLiteral("1434.5"));
        calls.clear();
        saleHasLines = c.saleHasLines;
        setServerTime(c.serverTime);

        ShiftSession s = session();
        ShiftCloseCommand(s, window());
        // The summary question appears exactly in the cases where hooks run, and it is filtered
        // out before the remaining messages are compared.
        EXPECT_EQ(prompter.texts().filter(QStringLiteral("可以下班汇总")).isEmpty(),
                  c.calls.isEmpty());
        QStringList messages = prompter.texts();
        messages.removeIf([](const QString &t) { return t.contains(QStringLiteral("可以下班汇总")); });
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(calls, c.calls);
    }
    EXPECT_EQ(scalar(QStringLiteral("select state from m_poslist where hardid='HD1'")),
              QStringLiteral("完成"));
}

}  // namespace
