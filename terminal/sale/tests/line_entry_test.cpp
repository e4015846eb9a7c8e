/*
 * Drives item entry end to end against an embedded store. Each test scans a code into the
 * recording window and may type a quantity, then reads back the rows in m_sales_t and what the
 * window and prompter recorded. In single-item entry the scan itself posts a line. In multi-item
 * entry, switched on with toggleEntryMode, the looked-up item stays pending until AddSaleLine
 * runs. The parameterised suite pins how the typed quantity, member status and volume price settle
 * the quantity, unit price, amount and discount of a line.
 */
#include "terminal/sale/tests/selling_fixture.h"

#include <QSqlRecord>

namespace {

class LineEntryTest : public SellingTest {
protected:
    void SetUp() override
    {
        SellingTest::SetUp();
        // A1 has a separate case barcode, a pack of 12, member and case prices. B2 has only a
        // retail price. NOBAR has an empty barcode, which the empty-entry test relies on.
        addItem({.id = 1, .code = "A1", .bar = "6900000000011", .bigbar = "6900000000028",
                 .price = 3.5, .memprice = 3.3, .bprice = 40, .cost = 2, .packSize = 12});
        addItem({.id = 2, .code = "B2", .bar = "6900000000035", .price = 1.25});
        addItem({.id = 3, .code = "NOBAR", .bar = "", .price = 2});
    }
};

TEST_F(LineEntryTest, SingleItemScanPostsOneAtOnceAndEmptiesTheEntry)
{
    scan("6900000000011");
    QSqlQuery line = lines();
    ASSERT_TRUE(line.next());
    const QSqlRecord r = line.record();
    // spcode holds the barcode as scanned. The other fields come from the item, the selling
    // context the fixture sets and the fixture clock.
    EXPECT_EQ(r.value("spcode").toString(), "6900000000011");
    EXPECT_EQ(r.value("spname").toString(), QStringLiteral("商品A1"));
    EXPECT_EQ(r.value("unit").toString(), QStringLiteral("个"));
    EXPECT_DOUBLE_EQ(r.value("dj").toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(r.value("cb").toDouble(), 2);
    EXPECT_DOUBLE_EQ(r.value("sl").toDouble(), 1);
    EXPECT_DOUBLE_EQ(r.value("je").toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(r.value("zk").toDouble(), 0);
    EXPECT_EQ(r.value("POSID").toString(), "P01");
    EXPECT_EQ(r.value("macid").toString(), "M01");
    EXPECT_EQ(r.value("opid").toInt(), 7);
    EXPECT_EQ(r.value("sfcx").toString(), QStringLiteral("否"));
    EXPECT_EQ(r.value("saleid").toLongLong(), 42);
    EXPECT_EQ(r.value("sj").toString(), "2026-03-04 09:30:00");
    EXPECT_EQ(r.value("trtype").toInt(), 0);
    EXPECT_EQ(r.value("goodid").toInt(), 1);
    EXPECT_FALSE(line.next());

    // After posting, both entry texts are cleared and focus goes back to the item code, so the
    // next scan starts fresh. The total is the sum of the line amounts, and current is the row
    // just posted.
    EXPECT_EQ(window.code, QString());
    EXPECT_EQ(window.quantityText, QString());
    EXPECT_EQ(window.focus, RecordingSaleWindow::Focus::ItemCode);
    EXPECT_EQ(window.total, "3.5");
    EXPECT_EQ(window.current, 0);
    EXPECT_TRUE(prompter.shown.empty());

    scan("B2");  // by its own code, not its barcode
    scan("6900000000028");  // the case
    // 44.75 is 3.5 for A1, 1.25 for B2 found by its item code, and 40 for the case barcode. The
    // case is posted at bprice, not at 12 × 3.5.
    EXPECT_EQ(window.total, "44.75");
    EXPECT_EQ(window.current, 2);
    QSqlQuery all = lines();
    all.next();
    all.next();
    EXPECT_EQ(all.value("spcode").toString(), "6900000000035");
    all.next();
    EXPECT_EQ(all.value("unit").toString(), QStringLiteral("箱"));
    // A case line takes the pack unit, and its cost is the item cost times the pack size: 2 × 12 =
    // 24.
    EXPECT_DOUBLE_EQ(all.value("cb").toDouble(), 24);
}

// One row of the quantity table: the text typed, whether a member is identified, whether a line is
// posted, the expected quantity, unit price, amount and discount, and the single prompt expected.
struct QuantityCase {
    const char *quantity;
    bool member;
    bool posted;
    double sl, dj, je, zk;
    const char *message;  // shown instead, or nullptr
};

class QuantityTest : public LineEntryTest, public ::testing::WithParamInterface<QuantityCase> {};

// Item 1: price 3.50, member price 3.30, a volume price of 3.20 from 10 pieces.
TEST_P(QuantityTest, MultiItemEntryPostsTheQuantityTyped)
{
    const QuantityCase &c = GetParam();
    setVolumePrice(1, 10, 3.2);
    // Set straight on the state, so no member window is involved.
    sale->state().member.identified = c.member;
    sale->toggleEntryMode();
    scan("6900000000011");
    // In multi-item entry the scan only looks the item up. Focus moves to the quantity, the code
    // text is selected, the auto-commit counter starts, and nothing is written yet.
    EXPECT_EQ(window.focus, RecordingSaleWindow::Focus::Quantity);
    EXPECT_EQ(window.autoCommitCounter, 1);
    EXPECT_TRUE(window.codeSelected);
    EXPECT_EQ(lineCount(), 0);

    enterQuantity(c.quantity);
    ASSERT_EQ(lineCount(), c.posted ? 1 : 0);
    if (c.posted) {
        QSqlQuery line = lines();
        line.next();
        EXPECT_DOUBLE_EQ(line.value("sl").toDouble(), c.sl);
        EXPECT_DOUBLE_EQ(line.value("dj").toDouble(), c.dj);
        EXPECT_DOUBLE_EQ(line.value("je").toDouble(), c.je);
        EXPECT_DOUBLE_EQ(line.value("zk").toDouble(), c.zk);
        EXPECT_DOUBLE_EQ(line.value("zkje").toDouble(), c.zk);
        EXPECT_EQ(window.autoCommitCounter, 0);
        EXPECT_EQ(window.code, QString());
        EXPECT_FALSE(sale->itemPending());
    } else {
        // A refused quantity leaves both texts as typed and the item still pending, so the cashier
        // can correct the number.
        EXPECT_EQ(window.quantityText, QString::fromUtf8(c.quantity));
        EXPECT_EQ(window.code, "6900000000011");
        EXPECT_TRUE(sale->itemPending());
    }
    EXPECT_EQ(prompter.texts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
}

// 12 reaches the threshold of 10, so 12 × 3.2 = 38.4. A member buying 3 pays 3 × 3.3 = 9.9 with a
// discount of 3 × (3.5 − 3.3) = 0.6. 0 still posts a line with amount 0. 1000 and -1 are refused
// with no prompt, and an empty text prompts once.
INSTANTIATE_TEST_SUITE_P(
    Quantities, QuantityTest,
    ::testing::Values(QuantityCase{"3", false, true, 3, 3.5, 10.5, 0, nullptr},
                      QuantityCase{"0", false, true, 0, 3.5, 0, 0, nullptr},
                      QuantityCase{"12", false, true, 12, 3.2, 38.4, 0, nullptr},
                      QuantityCase{"1000", false, false, 0, 0, 0, 0, nullptr},
                      QuantityCase{"-1", false, false, 0, 0, 0, 0, nullptr},
                      QuantityCase{"", false, false, 0, 0, 0, 0, "请输入数量"},
                      QuantityCase{"1.5", true, true, 1.5, 3.3, 4.95, 0, nullptr},
                      QuantityCase{"3", true, true, 3, 3.3, 9.9, 0.6, nullptr}));

TEST_F(LineEntryTest, WholesaleAsksNoVolumePrice)
{
    setVolumePrice(1, 10, 3.2);
    sql("insert into contacts (id, contacts_name) values (5, '批发客户')");
    sql("insert into conacts_goods (con_id, goods_id, price, bigprice) values (5, 1, 3.4, 38)");
    // The picker hands back partner 5 when switchPriceMode opens it, and that partner has its own
    // price for item 1.
    partnerPicker.choices.push_back(TradingPartner{"5", QStringLiteral("批发客户")});
    sale->switchPriceMode();
    sale->toggleEntryMode();
    scan("6900000000011");
    enterQuantity("12");
    QSqlQuery line = lines();
    ASSERT_TRUE(line.next());
    // The partner price wins even past the volume threshold: 12 × 3.4 = 40.8, not 12 × 3.2.
    EXPECT_DOUBLE_EQ(line.value("dj").toDouble(), 3.4);
    EXPECT_DOUBLE_EQ(line.value("je").toDouble(), 40.8);
}

TEST_F(LineEntryTest, RefusedLookupsSayWhyAndPostNothing)
{
    addItem({.id = 4, .code = "EMPTY", .bar = "6900000000042", .price = 1, .stock = 0});
    addItem({.id = 5, .code = "NOSTOCK", .bar = "6900000000059", .price = 1});
    // Item 4 has a stock row holding 0. Item 5 has no stock row once its produits row is deleted.
    // Each gets its own prompt, and the first one ends with the stock found.
    sql("delete from produits where goods_id = 5");

    scan("6900000000042");
    scan("6900000000059");
    EXPECT_EQ(prompter.texts(),
              (QStringList{QStringLiteral("输入的商品库存不足! 0"), QStringLiteral("仓库中不存在此商品")}));
    EXPECT_EQ(lineCount(), 0);
    // The refused code stays in the entry so the cashier sees what was read, and no item is left
    // pending.
    EXPECT_EQ(window.code, "6900000000059");
    EXPECT_TRUE(window.codeSelected);  // the next scan replaces it
    EXPECT_FALSE(sale->itemPending());
}

TEST_F(LineEntryTest, UnknownCodeOpensThePickerAndTheChoiceIsLookedUpAgain)
{
    // The first pick turns the unknown text into the case barcode, which is then looked up as if
    // scanned. The second pick returns nothing.
    itemPicker.choices = {QStringLiteral("6900000000028"), std::nullopt};
    scan("00028");
    EXPECT_EQ(itemPicker.searched, QStringList{"00028"});
    QSqlQuery line = lines();
    ASSERT_TRUE(line.next());
    EXPECT_EQ(line.value("spcode").toString(), "6900000000028");
    EXPECT_DOUBLE_EQ(line.value("je").toDouble(), 40);

    // Cleared by hand so the check below shows that a failed pick selects the code again.
    window.codeSelected = false;
    scan("nothing");
    EXPECT_EQ(itemPicker.searched, (QStringList{"00028", "nothing"}));
    EXPECT_EQ(lineCount(), 1);
    EXPECT_EQ(window.code, "nothing");
    EXPECT_TRUE(window.codeSelected);
}

TEST_F(LineEntryTest, EmptyEntryAndItemsWithoutBarcodePostNothing)
{
    scan("");
    // NOBAR is an item code whose barcode is empty. Like an empty entry, it is not posted, not
    // sent to the picker and raises no prompt.
    scan("NOBAR");
    EXPECT_EQ(lineCount(), 0);
    EXPECT_TRUE(itemPicker.searched.isEmpty());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(LineEntryTest, LineTheStoreRefusesIsReportedAndTheEntriesKeepTheirTexts)
{
    // The trigger makes every insert into m_sales_t abort with a known message.
    sql("create trigger refuse before insert on m_sales_t begin select raise(abort, 'disk is full'); end");
    sale->toggleEntryMode();
    scan("6900000000011");
    enterQuantity("2");
    EXPECT_EQ(lineCount(), 0);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_TRUE(prompter.shown[0].text.startsWith(QStringLiteral("商品没有加入本次交易: ")));
    EXPECT_TRUE(prompter.shown[0].text.contains("disk is full"));
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Error);
    // After the refusal the quantity, the code and the pending item are all kept. Entering the
    // quantity again, once the store accepts writes, posts the line.
    EXPECT_EQ(window.quantityText, "2");
    EXPECT_EQ(window.code, "6900000000011");
    EXPECT_TRUE(sale->itemPending());

    sql("drop trigger refuse");
    enterQuantity("2");
    EXPECT_EQ(lineCount(), 1);
}

TEST_F(LineEntryTest, MemberDiscountBelongsToOneLine)
{
    sale->state().member.identified = true;
    sale->toggleEntryMode();
    scan("6900000000011");
    enterQuantity("2");
    scan("6900000000035");  // no member price
    enterQuantity("2");
    QSqlQuery line = lines();
    line.next();
    // 2 × (3.5 − 3.3) = 0.4 on the A1 line. B2 has no member price, so its line carries no
    // discount.
    EXPECT_DOUBLE_EQ(line.value("zk").toDouble(), 0.4);
    line.next();
    EXPECT_DOUBLE_EQ(line.value("zk").toDouble(), 0);

    scan("6900000000011");  // looked up, never posted
    scan("6900000000035");
    enterQuantity("2");
    line = lines();
    line.last();
    // A1 was looked up but replaced by the B2 scan before any quantity, so its member discount
    // must not reach the B2 line posted after it.
    EXPECT_DOUBLE_EQ(line.value("zk").toDouble(), 0);
}

}  // namespace
