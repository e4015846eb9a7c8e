/*
 * Tests the shift summary in two layers: padSummaryValue's rule for right-aligning a value by its
 * byte width, and the text ShowShiftSummary puts in a single Ok box. ShowShiftSummary reads the
 * day summary row that matches context.buyid. The first case gets a real row by running
 * StartShift. The second inserts a row with chosen amounts. The third points buyid at no row, and
 * each case checks the one box the prompter recorded.
 */
#include "terminal/shift/shift_summary.h"

#include "terminal/shift/start_shift.h"
#include "terminal/shift/tests/shift_store.h"

#include <QStringList>

namespace {

// Spells out expected padding, so each expected text shows its blank count next to the value.
QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// The cases show the rule: a value shorter than eight bytes gets two blanks for each missing byte,
// and longer values pass unchanged. For example, "1234.5" is six bytes, two short, so it gets four
// blanks. An empty value is eight short and gets sixteen. Three two-byte characters make six bytes
// and get four blanks.
TEST(PadSummaryValueTest, FillsTwoBlanksForEveryByteShortOfEight)
{
    const struct {
        QString value;
        QString padded;
    } cases[] = {
        {QString(), blanks(16)},
        {QStringLiteral("0"), blanks(14) + QStringLiteral("0")},
        {QStringLiteral("1234.5"), blanks(4) + QStringLiteral("1234.5")},
        {QStringLiteral("1234567"), blanks(2) + QStringLiteral("1234567")},
        {QStringLiteral("12345678"), QStringLiteral("12345678")},
        {QStringLiteral("123456789.5"), QStringLiteral("123456789.5")},
        // Chinese characters count two bytes each.
        {QStringLiteral("上班中"), blanks(4) + QStringLiteral("上班中")},
        {QStringLiteral("上班中结束"), QStringLiteral("上班中结束")},
    };
    // The value is streamed with the failure so a broken case names itself.
    for (const auto &c : cases)
        EXPECT_EQ(padSummaryValue(c.value), c.padded) << c.value.toStdString();
}

class ShiftSummaryTest : public ShiftStoreTest {
protected:
    void show() { ShowShiftSummary(*dm, context, prompter); }
};

TEST_F(ShiftSummaryTest, RightAfterTheStartShowsTheFloatAndZeroCounters)
{
    // The typed 200 answers StartShift's float question; as a three-byte value it shows after ten
    // blanks in the summary.
    prompter.type(QStringLiteral("200"));
    ShiftSession s = session();
    ASSERT_EQ(StartShift(s), kShiftReady);
    // The summary finds its day summary row by context.buyid, so the id the start wrote to the
    // terminal row is copied in.
    context.buyid = scalar(QStringLiteral("select buyid from m_poslist where hardid='HD1'")).toString();
    // A fresh prompter drops whatever the start recorded, so shown holds only the summary box.
    prompter = ScriptedPrompter();

    show();
    // A single "0" is seven bytes short of eight, hence fourteen blanks.
    const QString zero = blanks(14) + QStringLiteral("0");
    const QString expected = QStringList{
        QStringLiteral("日期: 2026-12-12   当前门店:001 POS号:01 班次： 01"),
        QStringLiteral("本班当前金额:") + zero + QStringLiteral(" 班零用金:") + blanks(10)
            + QStringLiteral("200"),
        QStringLiteral("其中销售金额:") + zero + QStringLiteral(" 销售数量:") + zero
            + QStringLiteral(" 现金：") + zero + QStringLiteral(" 储  值  卡:") + zero
            + QStringLiteral(" 银行卡:") + zero,
        QStringLiteral("其中优惠金额:") + zero,
        QStringLiteral("其中退货金额:") + zero + QStringLiteral(" 退货数量:") + zero,
        QString(64, QLatin1Char('-')),
        QStringLiteral("状态 :上班中"),
    }.join(QStringLiteral("\r\n"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, expected);
    EXPECT_EQ(prompter.shown[0].caption, kApplicationTitle);
    EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::Ok);
}

TEST_F(ShiftSummaryTest, EachValueIsFilledByItsOwnWidth)
{
    // The amounts cover both sides of the eight-byte limit: 12345678.5 stays unpadded and 1234.5
    // gets four blanks. The header's shift "02" comes from this row.
    sql(QStringLiteral(
        "insert into m_mac_daysum_info (macid,posid,workid,hardid,dateno,buyid,state,sales,"
        "start_money,sum_money,salenums,salexj,saleczk,saleyhk,zkje,backm,backnums) values "
        "('001','01','02','HD1','2026-12-12 00:00:00',77,'完成',1234.5,200,12345678.5,12,1000,"
        "50.5,249.75,3.5,65.75,2)"));
    // Matches the buyid of the row just inserted.
    context.buyid = QStringLiteral("77");

    show();
    const QString expected = QStringList{
        QStringLiteral("日期: 2026-12-12   当前门店:001 POS号:01 班次： 02"),
        QStringLiteral("本班当前金额:    1234.5 班零用金:          200"),
        QStringLiteral("其中销售金额:12345678.5 销售数量:            12 现金：        1000"
                       " 储  值  卡:        50.5 银行卡:    249.75"),
        QStringLiteral("其中优惠金额:          3.5"),
        QStringLiteral("其中退货金额:      65.75 退货数量:              2"),
        QString(64, QLatin1Char('-')),
        QStringLiteral("状态 :完成"),
    }.join(QStringLiteral("\r\n"));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, expected);
}

TEST_F(ShiftSummaryTest, WithoutADaySummaryRowTheBoxIsEmpty)
{
    // No row has buyid 999; the box is still shown, with the title and empty text.
    context.buyid = QStringLiteral("999");
    show();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QString());
    EXPECT_EQ(prompter.shown[0].caption, kApplicationTitle);
}

}  // namespace
