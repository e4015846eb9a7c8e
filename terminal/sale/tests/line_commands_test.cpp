/*
 * Drives the sale's line commands, delete, cancel, gift and internal price, through the selling
 * fixture with scripted prompt answers and a recording window. SetUp sells 4 each of A1 at 3.5, B2
 * at 1.25 and C3 at 2, which makes 14 + 5 + 8 = 27. It then forgets those prompts so each test
 * sees only its own. Unscripted, the prompter lets a command go ahead, as the delete and gift
 * tests rely on.
 */
#include "terminal/sale/tests/selling_fixture.h"

namespace {

class LineCommandsTest : public SellingTest {
protected:
    void SetUp() override
    {
        SellingTest::SetUp();
        addItem({.id = 1, .code = "A1", .bar = "6900000000011", .price = 3.5});
        addItem({.id = 2, .code = "B2", .bar = "6900000000035", .price = 1.25});
        addItem({.id = 3, .code = "C3", .bar = "6900000000042", .price = 2});
        // This entry mode lets each scan be followed by a quantity. The mode survives a cancelled
        // sale.
        sale->toggleEntryMode();
        for (const char *bar : {"6900000000011", "6900000000035", "6900000000042"}) {
            scan(bar);
            enterQuantity("4");
        }
        prompter.shown.clear();
    }

    QStringList codes()
    {
        QStringList all;
        // spcode holds the scanned barcode, so the list shows which lines remain and in what
        // order.
        QSqlQuery line = lines();
        while (line.next())
            all << line.value("spcode").toString();
        return all;
    }
};

// The line picked, the row the window should stand on afterwards, and the codes left.
struct DeleteCase {
    int line;
    int standsOn;
    QStringList left;
};

class DeleteLineTest : public LineCommandsTest, public ::testing::WithParamInterface<DeleteCase> {};

// Deleting the last row moves the cursor to the new last row. Any other row leaves the cursor on
// the same index, which is now the next line.
TEST_P(DeleteLineTest, AsksByNameAndStandsOnTheLineAtTheSamePlace)
{
    const DeleteCase &c = GetParam();
    window.current = c.line;
    sale->deleteCurrentLine();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("是否删除商品：商品")));
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Question);
    EXPECT_EQ(codes(), c.left);
    EXPECT_EQ(window.current, c.standsOn);
    EXPECT_EQ(window.lineCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, DeleteLineTest,
    ::testing::Values(DeleteCase{0, 0, {"6900000000035", "6900000000042"}},
                      DeleteCase{1, 1, {"6900000000011", "6900000000042"}},
                      DeleteCase{2, 1, {"6900000000011", "6900000000035"}}));

TEST_F(LineCommandsTest, DeletingNeedsAYesAndALine)
{
    window.current = 1;
    // A scripted answer serves one question only. The second grid delete goes ahead and removes
    // B2, leaving 14 + 8 = 22.
    prompter.answer(PromptAnswer::No);
    sale->deleteCurrentLine();
    EXPECT_EQ(codes().size(), 3);

    prompter.answer(PromptAnswer::Cancel);
    sale->deleteCurrentLineFromGrid();
    EXPECT_EQ(codes().size(), 3);
    sale->deleteCurrentLineFromGrid();
    EXPECT_EQ(codes(), (QStringList{"6900000000011", "6900000000042"}));
    EXPECT_EQ(window.total, "22");
}

TEST_F(LineCommandsTest, CancelAsksThenEmptiesTheSaleUnderANewNumber)
{
    // A member and a confirmed sale are set so cancelling must visibly reset both.
    memberWindow.found = MemberState{false, "9", "C001", "12", "50", QStringLiteral("金卡")};
    sale->state().member = *memberWindow.found;
    sale->state().member.identified = true;
    window.confirmed = true;

    // Refused, the sale keeps its lines and number 0000000042; accepted, it empties under
    // 0000000043.
    prompter.answer(PromptAnswer::No);
    sale->cancelSale();
    EXPECT_EQ(lineCount(), 3);
    EXPECT_EQ(window.saleNumber, "0000000042");

    sale->cancelSale();
    EXPECT_EQ(prompter.texts(), (QStringList{QStringLiteral("是否取消本次交易？"),
                                             QStringLiteral("是否取消本次交易？")}));
    EXPECT_EQ(lineCount(), 0);
    EXPECT_EQ(window.saleNumber, "0000000043");
    EXPECT_EQ(window.lineCount(), 0);
    EXPECT_EQ(window.total, "0");
    EXPECT_FALSE(window.confirmed);
    EXPECT_FALSE(sale->state().member.identified);
    EXPECT_EQ(window.memberLabels.Label101, "N/A");
    EXPECT_EQ(window.memberStatus, QStringLiteral("普通"));
    EXPECT_TRUE(sale->state().multiItem);  // the entry mode stays

    sale->cancelSale();  // nothing to cancel: no question
    EXPECT_EQ(prompter.shown.size(), 2u);
}

// Each gift appends a suffix, and the second prompt already shows the first. Price and amount
// become 0 while quantity 4 stays, so the total drops from 27 to 19.
TEST_F(LineCommandsTest, GiftTwiceMarksTheLineTwice)
{
    window.current = 2;
    sale->giveCurrentLineAway();
    sale->giveCurrentLineAway();
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text,
              QStringLiteral("确定对 3行\r\n的:6900000000042[商品C3]进行赠送?"));
    EXPECT_EQ(prompter.shown[0].caption, QString());
    EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::OkCancel);
    EXPECT_EQ(prompter.shown[1].text,
              QStringLiteral("确定对 3行\r\n的:6900000000042[商品C3[赠送]]进行赠送?"));
    QSqlQuery line = lines();
    line.last();
    EXPECT_EQ(line.value("spname").toString(), QStringLiteral("商品C3[赠送][赠送]"));
    EXPECT_DOUBLE_EQ(line.value("dj").toDouble(), 0);
    EXPECT_DOUBLE_EQ(line.value("je").toDouble(), 0);
    EXPECT_DOUBLE_EQ(line.value("sl").toDouble(), 4);
    EXPECT_EQ(line.value("sfcx").toString(), QStringLiteral("赠送"));
    EXPECT_EQ(line.value("trtype").toInt(), -1);
    EXPECT_EQ(window.total, "19");
    EXPECT_EQ(window.current, 2);
}

struct InternalPriceCase {
    std::optional<QString> typed;
    bool changed;
    double dj, je;
};

class InternalPriceTest : public LineCommandsTest,
                          public ::testing::WithParamInterface<InternalPriceCase> {};

// An accepted price is multiplied by the line's quantity of 4: 2.5 gives 10, and −1 is accepted,
// giving −4. Text, zero and an oversized number are refused with an error prompt, while no input
// at all leaves silently. Only an accepted price marks the name with [*].
TEST_P(InternalPriceTest, ChargesTheTypedPriceForTheLinesQuantity)
{
    const InternalPriceCase &c = GetParam();
    window.current = 0;
    prompter.type(c.typed);
    sale->chargeInternalPrice();
    ASSERT_EQ(prompter.inputsShown.size(), 1u);
    EXPECT_EQ(prompter.inputsShown[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(prompter.inputsShown[0].prompt, QStringLiteral("请输入内部价格"));
    EXPECT_EQ(prompter.shown[0].text,
              QStringLiteral("确定对 1行\r\n的:6900000000011[商品A1] 使用内部价格计算么?"));
    // Refused means something was typed but not applied, which adds the second prompt.
    const bool refused = c.typed && !c.changed;
    ASSERT_EQ(prompter.shown.size(), refused ? 2u : 1u);
    if (refused)
        EXPECT_EQ(prompter.shown[1].text, QStringLiteral("内部价格输入错误"));

    QSqlQuery line = lines();
    line.next();
    EXPECT_EQ(line.value("spname").toString(),
              c.changed ? QStringLiteral("商品A1[*]") : QStringLiteral("商品A1"));
    EXPECT_DOUBLE_EQ(line.value("dj").toDouble(), c.changed ? c.dj : 3.5);
    EXPECT_DOUBLE_EQ(line.value("je").toDouble(), c.changed ? c.je : 14);
}

INSTANTIATE_TEST_SUITE_P(
    Prices, InternalPriceTest,
    ::testing::Values(InternalPriceCase{QStringLiteral("2.5"), true, 2.5, 10},
                      InternalPriceCase{QStringLiteral("-1"), true, -1, -4},
                      InternalPriceCase{QStringLiteral("abc"), false, 0, 0},
                      InternalPriceCase{QStringLiteral("0"), false, 0, 0},
                      InternalPriceCase{QStringLiteral("900000000000000"), false, 0, 0},
                      InternalPriceCase{std::nullopt, false, 0, 0}));

TEST_F(LineCommandsTest, AdjustmentsNeedALineAndAnOk)
{
    // Cancel at the confirmation skips the price input and leaves the total at 27.
    window.current = 0;
    prompter.answer(PromptAnswer::Cancel);
    sale->giveCurrentLineAway();
    prompter.answer(PromptAnswer::Cancel);
    sale->chargeInternalPrice();
    EXPECT_TRUE(prompter.inputsShown.empty());
    EXPECT_EQ(window.total, "27");

    // With no line selected none of the three commands asks anything, so the count stays at the
    // two earlier prompts.
    window.current = -1;
    sale->giveCurrentLineAway();
    sale->chargeInternalPrice();
    sale->deleteCurrentLine();
    EXPECT_EQ(prompter.shown.size(), 2u);
}

}  // namespace
