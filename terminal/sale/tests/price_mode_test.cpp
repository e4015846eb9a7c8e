/*
 * Covers the switches beside item entry: wholesale pricing through the partner picker, the member
 * command through the member window, and single or multi-item entry. A1 costs 3.5 at retail, 3.3
 * for members and 3.0 for partner 5, so the unit price of the last posted line shows which mode
 * priced it.
 */
#include "terminal/sale/tests/selling_fixture.h"

namespace {

class PriceModeTest : public SellingTest {
protected:
    void SetUp() override
    {
        SellingTest::SetUp();
        addItem({.id = 1, .code = "A1", .bar = "6900000000011", .price = 3.5, .memprice = 3.3});
        sql("insert into conacts_goods (con_id, goods_id, price, bigprice) values (5, 1, 3.0, 30)");
    }

    // Reads dj of the line with the highest id, which is the line posted last.
    double lastPrice()
    {
        QSqlQuery line = lines();
        line.last();
        return line.value("dj").toDouble();
    }
};

TEST_F(PriceModeTest, ChosenPartnerPricesTheNextLinesUntilSwitchedBack)
{
    partnerPicker.choices.push_back(TradingPartner{"5", QStringLiteral("批发客户")});
    // With partner 5 in the picker, the switch turns on wholesale with that partner and relabels
    // the customer panel.
    sale->switchPriceMode();
    EXPECT_TRUE(sale->state().wholesale);
    EXPECT_EQ(sale->state().partnerId, "5");
    EXPECT_EQ(sale->state().partnerName, QStringLiteral("批发客户"));
    EXPECT_TRUE(window.wholesaleChecked);
    EXPECT_EQ(window.priceMode, QStringLiteral("批发"));
    EXPECT_EQ(window.customerCaption, QStringLiteral("单位"));
    EXPECT_EQ(window.memberLabels.Label101, QStringLiteral("批发客户"));
    scan("6900000000011");
    EXPECT_DOUBLE_EQ(lastPrice(), 3.0);

    // Switching again goes back to retail without reopening the picker, and clears the partner.
    sale->switchPriceMode();
    EXPECT_EQ(partnerPicker.shown, 1);
    EXPECT_FALSE(sale->state().wholesale);
    EXPECT_EQ(sale->state().partnerId, QString());
    EXPECT_FALSE(window.wholesaleChecked);
    EXPECT_EQ(window.priceMode, QStringLiteral("零售"));
    EXPECT_EQ(window.customerCaption, QStringLiteral("会员"));
    scan("6900000000011");
    EXPECT_DOUBLE_EQ(lastPrice(), 3.5);
    QSqlQuery first = lines();
    first.next();
    EXPECT_DOUBLE_EQ(first.value("dj").toDouble(), 3.0);  // posted lines keep their price
}

TEST_F(PriceModeTest, PickerClosedWithoutAChoiceStaysRetail)
{
    // The picker has nothing to return, so the price state stays retail and the partner labels
    // stay empty.
    sale->switchPriceMode();
    EXPECT_FALSE(sale->state().wholesale);
    EXPECT_TRUE(window.wholesaleChecked);
    EXPECT_EQ(window.priceMode, QStringLiteral("零售"));
    EXPECT_EQ(window.customerCaption, QString());
    EXPECT_EQ(window.memberLabels.Label101, QString());
    scan("6900000000011");
    EXPECT_DOUBLE_EQ(lastPrice(), 3.5);
}

TEST_F(PriceModeTest, MemberCommandIdentifiesConfirmsAndRemoves)
{
    memberWindow.found = MemberState{false, "9", "C001", "12", "50", QStringLiteral("金卡")};
    // The found member is confirmed in the window, so it is marked identified and the panel shows
    // its card.
    sale->memberCommand();
    EXPECT_TRUE(window.confirmed);
    EXPECT_TRUE(sale->state().member.identified);
    EXPECT_EQ(window.memberLabels.Label101, QStringLiteral("金卡"));
    EXPECT_EQ(window.memberLabels.Label12, "C001");
    EXPECT_EQ(window.focus, RecordingSaleWindow::Focus::ItemCode);

    scan("6900000000011");
    EXPECT_DOUBLE_EQ(lastPrice(), 3.3);
    // While the sale has a line, the command refuses with a prompt and leaves the member window
    // closed.
    sale->memberCommand();
    EXPECT_EQ(prompter.texts(), QStringList{QStringLiteral("请在收款前确认是否会员!")});
    EXPECT_EQ(memberWindow.shown, 1);

    sql("delete from m_sales_t");
    // Once the lines are gone and read again, the command removes the member without opening the
    // window.
    sale->reloadLines();
    sale->memberCommand();
    EXPECT_EQ(memberWindow.shown, 1);
    EXPECT_FALSE(window.confirmed);
    EXPECT_FALSE(sale->state().member.identified);
    EXPECT_EQ(window.memberLabels.Label101, "N/A");
    EXPECT_EQ(window.memberStatus, QStringLiteral("普通"));
}

TEST_F(PriceModeTest, MemberFoundThenCancelledPricesAsMemberWithoutTheCheckMark)
{
    memberWindow.found = MemberState{false, "9", "C001", "12", "50", QStringLiteral("金卡")};
    memberWindow.confirm = false;
    // Cancelling after a find still identifies the member for pricing, but leaves the confirmation
    // off.
    sale->memberCommand();
    EXPECT_FALSE(window.confirmed);
    EXPECT_TRUE(sale->state().member.identified);
    EXPECT_EQ(window.memberLabels.Label12, "C001");
    sale->memberCommand();  // not confirmed: the window opens again
    EXPECT_EQ(memberWindow.shown, 2);
}

TEST_F(PriceModeTest, EntryModeTogglesWithItsPanel)
{
    sale->toggleEntryMode();
    EXPECT_TRUE(sale->state().multiItem);
    EXPECT_EQ(window.entryMode, QStringLiteral(" 多件"));
    sale->toggleEntryMode();
    EXPECT_EQ(window.entryMode, QStringLiteral("单件"));
}

}  // namespace
