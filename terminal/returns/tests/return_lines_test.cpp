/*
 * Checks loadReturnedSale against the fixture store: how sale 42's rows come out as grid rows, and
 * which receipt texts load nothing or reach the database.
 */
#include "terminal/returns/return_lines.h"
#include "terminal/returns/tests/return_fixture.h"
#include "terminal/session/database_error.h"

namespace {

using ReturnLinesTest = ReturnStoreTest;

// Numbers the rows from 1.
std::vector<QStringList> gridRows(const std::vector<ReturnLine> &lines)
{
    std::vector<QStringList> rows;
    for (std::size_t k = 0; k < lines.size(); ++k)
        rows.push_back(returnGridRow(lines[k], int(k) + 1));
    return rows;
}

TEST_F(ReturnLinesTest, AReceiptLoadsItsRowsReadyToReturnAtTheSoldPrice)
{
    const std::vector<ReturnLine> lines = loadReturnedSale(*dm, kReceipt);
    ASSERT_EQ(lines.size(), 3u);
    // Each row shows number, code, name, unit, sold quantity, price and returnable quantity, then
    // a return quantity of 0, the sold price as return price, and a refund of 0.
    EXPECT_EQ(gridRows(lines),
              (std::vector<QStringList>{
                  {"1", "6901001", "矿泉水", "瓶", "3", "2.5", "3", "0", "2.5", "0"},
                  {"2", "6901002", "全麦面包", "袋", "2", "12.5", "2", "0", "12.5", "0"},
                  {"3", "6901003", "苹果", "斤", "1.5", "4.6", "1.5", "0", "4.6", "0"}}));
    EXPECT_EQ(lines[1].id, "1002");
    EXPECT_EQ(lines[1].goodid.toInt(), 2);
    EXPECT_EQ(lines[1].cb, money(u"8"));
}

TEST_F(ReturnLinesTest, ReceiptNumbersThatFindNothing)
{
    // The receipt of a return loads, with nothing returnable.
    const std::vector<ReturnLine> ofReturn = loadReturnedSale(*dm, QStringLiteral("50"));
    ASSERT_EQ(ofReturn.size(), 1u);
    // Its NULL backnum shows as 0 returnable.
    EXPECT_EQ(returnGridRow(ofReturn[0], 1)[6], "0");

    EXPECT_TRUE(loadReturnedSale(*dm, QStringLiteral("0000000077")).empty());
    // Texts that cannot be a receipt number are not sent: a missing table would be refused.
    sql(QStringLiteral("alter table m_sales_d rename to m_sales_gone"));
    for (const char *text : {"42a", " 42", "", "-42", "1234567890123456789"})
        EXPECT_TRUE(loadReturnedSale(*dm, QLatin1String(text)).empty()) << text;
    EXPECT_THROW(loadReturnedSale(*dm, kReceipt), DatabaseError);
}

}  // namespace
