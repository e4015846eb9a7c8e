/*
 * Exercises the sale life cycle of SaleEntry apart from item entry. It covers taking the next
 * number from the Link.ini counter, reading the sale's lines into the window as a snapshot,
 * resuming a held sale, moving on after a committed sale, and keeping an unrecorded sale open.
 * QuietSaleEntry supplies the SaleEntry, and the recording window keeps what each step put on
 * screen. The store starts with the counter at 41, so the first new sale is 42.
 */
#include "terminal/sale/testing/quiet_sale_entry.h"
#include "terminal/sale/testing/recording_sale_window.h"
#include "terminal/sale/tests/sale_store.h"
#include "terminal/session/database_error.h"

namespace {

// Starts without a sale: each test takes its first number itself.
class SaleEntryTest : public SaleStoreTest {
protected:
    void SetUp() override
    {
        SaleStoreTest::SetUp();
        // Built after the store is open, since it takes the store, the folder holding Link.ini,
        // the clock and the window.
        quiet = std::make_unique<QuietSaleEntry>(*dm, dir.path(), clock, window);
        sale = &quiet->sale;
    }

    RecordingSaleWindow window;
    std::unique_ptr<QuietSaleEntry> quiet;
    // Points into quiet, so it is valid only while quiet holds its object.
    SaleEntry *sale = nullptr;
};

TEST_F(SaleEntryTest, NewSaleShowsTheNextNumberWithoutLines)
{
    // A line of sale 41, which must not show under the new sale 42.
    addLine(1, 41, QStringLiteral("6901"), 1, 3.5);
    EXPECT_EQ(sale->startNewSale(), std::nullopt);
    // The counter goes from 41 to 42, which is shown padded to ten digits and written back to
    // Link.ini.
    EXPECT_EQ(window.saleNumber, QStringLiteral("0000000042"));
    EXPECT_EQ(sale->state().saleNumber, QStringLiteral("0000000042"));
    EXPECT_TRUE(linkIni().contains("printid=42\r\n"));
    ASSERT_NE(window.lines, nullptr);
    EXPECT_EQ(window.lineCount(), 0);
    EXPECT_FALSE(sale->hasLines());
    EXPECT_EQ(window.total, QStringLiteral("0"));
}

TEST_F(SaleEntryTest, LinesAreReadAgainAfterEachChange)
{
    // A sale taken back from hold already has its lines under the number shown.
    addLine(1, 42, QStringLiteral("6901"), 2, 7);
    addLine(2, 42, QStringLiteral("6902"), 1.5, 0.1);
    ASSERT_EQ(sale->startNewSale(), std::nullopt);
    EXPECT_EQ(window.lineCount(), 2);
    EXPECT_TRUE(sale->hasLines());
    // The total is the sum of the amounts: 7 + 0.1 = 7.1.
    EXPECT_EQ(window.total, QStringLiteral("7.1"));

    addLine(3, 42, QStringLiteral("6903"), 1, 0.2);
    EXPECT_EQ(window.lineCount(), 2);  // a snapshot: it changes only when read again
    sale->reloadLines();
    EXPECT_EQ(window.lineCount(), 3);
    // 7.1 + 0.2 = 7.3 once the lines are read again.
    EXPECT_EQ(window.total, QStringLiteral("7.3"));

    sql(QStringLiteral("delete from m_sales_t where saleid = 42"));
    sale->reloadLines();
    EXPECT_FALSE(sale->hasLines());
    EXPECT_EQ(window.total, QStringLiteral("0"));

    addLine(4, 42, QStringLiteral("6904"), 1, 1);
    sale->reloadLines();
    // closeLines drops the model: the window has none and the sale reports no lines, though a line
    // is still stored.
    sale->closeLines();
    EXPECT_EQ(window.lines, nullptr);
    EXPECT_FALSE(sale->hasLines());
}

TEST_F(SaleEntryTest, CounterThatCannotCountOnIsReportedAndNothingChanges)
{
    ASSERT_EQ(sale->startNewSale(), std::nullopt);
    // A counter already at the largest 64-bit value cannot count on.
    writeLinkIni("printid=9223372036854775807\r\n");
    const std::optional<QString> error = sale->startNewSale();
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(dir.filePath(QStringLiteral("Link.ini")))) << error->toStdString();
    EXPECT_TRUE(error->contains(QStringLiteral("printid")));
    // The refused number leaves the shown number, the state and the file as they were.
    EXPECT_EQ(window.saleNumber, QStringLiteral("0000000042"));
    EXPECT_EQ(sale->state().saleNumber, QStringLiteral("0000000042"));
    EXPECT_TRUE(linkIni().contains("printid=9223372036854775807\r\n"));
}

TEST_F(SaleEntryTest, RefusedReadOfTheLinesThrows)
{
    sql(QStringLiteral("drop table m_sales_t"));
    // Reading the lines of the new sale fails, and startNewSale throws rather than returning an
    // error text.
    EXPECT_THROW(sale->startNewSale(), DatabaseError);
}

TEST_F(SaleEntryTest, NewSaleStartsWithoutMemberInSingleItemEntry)
{
    SaleEntryState &state = sale->state();
    state.member = MemberState{true, QStringLiteral("9"), QStringLiteral("C001"), QStringLiteral("12"),
                               QStringLiteral("50"), QStringLiteral("金卡")};
    state.multiItem = true;
    window.confirmed = true;
    // The labels are set as an identified member would show them, so the reset has something to
    // clear.
    window.memberLabels = RefreshMemberLabels(state.member);

    sale->resetMemberAndEntryMode();
    EXPECT_FALSE(state.member.identified);
    EXPECT_FALSE(state.multiItem);
    EXPECT_FALSE(window.confirmed);
    EXPECT_EQ(window.memberLabels.Label101, QStringLiteral("N/A"));
    EXPECT_EQ(window.memberLabels.Label12, QString());
    EXPECT_EQ(window.memberLabels.Label16, QString());
    EXPECT_EQ(window.memberStatus, QStringLiteral("普通"));
    EXPECT_EQ(window.entryMode, QStringLiteral("单件"));
}

}  // namespace

namespace {

TEST_F(SaleEntryTest, SaleTakenBackShowsItsOwnNumberAndLines)
{
    ASSERT_EQ(sale->startNewSale(), std::nullopt);
    addLine(1, 40, QStringLiteral("6901"), 2, 7);
    // A resumed sale shows its stored number as given, unpadded, together with its lines.
    sale->resumeSale(QStringLiteral("40"));
    EXPECT_EQ(window.saleNumber, "40");
    EXPECT_EQ(sale->state().saleNumber, "40");
    EXPECT_EQ(window.lineCount(), 1);
    EXPECT_EQ(window.total, "7");
    EXPECT_EQ(sale->startNewSale(), std::nullopt);
    EXPECT_EQ(window.saleNumber, "0000000043");  // the counter is not touched by taking back
}

TEST_F(SaleEntryTest, CommittedSaleGivesWayToAnEmptyOneWithoutMember)
{
    ASSERT_EQ(sale->startNewSale(), std::nullopt);
    sale->state().member = MemberState{true, "9", "C001", "12", "50", QStringLiteral("金卡")};
    window.confirmed = true;
    window.memberStatus = QString();

    // startNextSale takes number 43, empties the lines, drops the member and clears the entry
    // field.
    EXPECT_EQ(sale->startNextSale(), std::nullopt);
    EXPECT_EQ(window.saleNumber, "0000000043");
    EXPECT_EQ(window.lineCount(), 0);
    EXPECT_EQ(window.total, "0.0");
    EXPECT_FALSE(window.confirmed);
    EXPECT_FALSE(sale->state().member.identified);
    EXPECT_EQ(window.memberLabels.Label101, "N/A");
    EXPECT_EQ(window.memberStatus, QStringLiteral("普通"));
    EXPECT_EQ(window.focus, RecordingSaleWindow::Focus::ItemCode);
    EXPECT_TRUE(window.edit3Cleared);
}

TEST_F(SaleEntryTest, SaleThatWasNotRecordedStaysOpenWithWhatTheStoreHolds)
{
    ASSERT_EQ(sale->startNewSale(), std::nullopt);
    sale->state().member.identified = true;
    window.confirmed = true;
    addLine(1, 42, QStringLiteral("6901"), 2, 7);

    // Lines added to the store since the sale started are read again. The member stays, but the
    // confirmation mark is cleared.
    sale->keepSaleOpen();
    EXPECT_EQ(window.saleNumber, "0000000042");
    EXPECT_EQ(window.lineCount(), 1);
    EXPECT_EQ(window.total, "7");
    EXPECT_FALSE(window.confirmed);
    EXPECT_TRUE(sale->state().member.identified);
    EXPECT_EQ(window.focus, RecordingSaleWindow::Focus::ItemCode);
}

}  // namespace
