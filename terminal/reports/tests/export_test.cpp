/*
 * Drives ExportRows through the export buttons of both sales windows rather than calling it
 * directly. Each test opens a window on yesterday's shift, queues an answer in the scripted save
 * dialog and presses a button. It then checks the proposed name, the prompts and the file written,
 * read back cell by cell with readBiffSheet. The table of cases pairs each button with the titles
 * and sample cells its file must carry, so the same loops cover the detail window's one export and
 * the summary window's two.
 */
#include "terminal/reports/spreadsheet_export.h"
#include "terminal/reports/tests/biff_cells.h"
#include "terminal/reports/tests/report_fixture.h"
#include "terminal/reports/tform4.h"
#include "terminal/reports/tform42.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>

#include <vector>

namespace {

enum class Window { Detail, Summary };

// One cell to check. For a number record the text stays empty and for a label the number stays
// zero, matching what readBiffSheet fills in, so both fields can be compared for every kind.
struct ExpectedCell {
    int row, column, record;
    QString text;
    double number = 0;
};

constexpr int kLabel = 0x0204;
constexpr int kNumber = 0x0203;

// rows counts data rows only; the title row comes on top of them in the expected cell count.
struct ExportCase {
    const char *name;
    Window window;
    const char *button;
    QString proposed;
    QStringList titles;
    int rows;
    std::vector<ExpectedCell> cells;
};

const QStringList kSummaryTitles = {"商品编号", "商品名称", "单位", "数量", "价格", "金额"};

// Yesterday's shift 01 holds the sale and the return line for the detail file, two item totals
// (A01, B02) for sales and one for returns; B02's zero price is expected as a number cell, not a
// blank.
const ExportCase kCases[] = {
    {"detail", Window::Detail, "Button2", "2026-03-04 零售明细表.xls",
     {"操作员", "编号", "时间", "类型", "商品", "单位", "单价", "数量", "金额", "折扣", "小计"},
     2,
     // The integer quantity goes as text, the currency amounts as numbers.
     {{1, 0, kLabel, "王芳"},
      {1, 2, kLabel, "10:15:30  "},
      {1, 6, kNumber, {}, 1.25},
      {1, 7, kLabel, "10"},
      {1, 8, kNumber, {}, 12.5},
      {2, 7, kLabel, "-2"},
      {2, 10, kNumber, {}, -2.5}}},
    {"sales", Window::Summary, "Button3", "2026-03-04 零售汇总.xls", kSummaryTitles, 2,
     {{1, 0, kLabel, "A01"},
      {1, 3, kNumber, {}, 10},
      {1, 4, kNumber, {}, 1.25},
      {1, 5, kNumber, {}, 12.5},
      {2, 4, kNumber, {}, 0}}},
    {"returns", Window::Summary, "Button4", "2026-03-04 零售退货汇总.xls", kSummaryTitles, 1,
     {{1, 1, kLabel, "可乐"}, {1, 5, kNumber, {}, 2.5}}},
};

class ExportTest : public ReportTest {
protected:
    // The window goes before the fixture closes the store it was built on.
    void TearDown() override
    {
        form.reset();
        ReportTest::TearDown();
    }

    // The window open on the given shift of yesterday.
    void open(Window window, int shift)
    {
        if (window == Window::Detail) {
            auto detail = std::make_unique<TForm4>(services());
            detail->FormShow();
            form = std::move(detail);
        } else {
            auto summary = std::make_unique<TForm42>(services());
            summary->FormShow();
            form = std::move(summary);
        }
        form->findChild<QDateEdit *>("DateTimePicker1")->setDate(kYesterday);
        form->findChild<QComboBox *>("ComboBox1")->setCurrentIndex(shift);
        form->findChild<QPushButton *>("Button1")->click();
        // Prompts from loading the window are dropped, so each test counts only what the export
        // shows.
        prompter.shown.clear();
    }

    void press(const char *button) { form->findChild<QPushButton *>(button)->click(); }

    QStringList writtenFiles() const
    {
        // Only .xls files count, since the fixture's store is also opened on this directory.
        return QDir(dir.path()).entryList({"*.xls"}, QDir::Files);
    }

    // Held as QDialog so either window fits; widgets are therefore reached by object name.
    std::unique_ptr<QDialog> form;
};

TEST_F(ExportTest, ExportsWhatTheWindowShowsUnderItsTitlesProposingToday)
{
    for (const ExportCase &c : kCases) {
        SCOPED_TRACE(c.name);
        open(c.window, 0);
        const QString path = dir.filePath(QStringLiteral("%1.xls").arg(c.name));
        saveDialog.choose(path);
        // The list accumulates across cases, so it is cleared to keep just this press's proposal.
        saveDialog.proposed.clear();
        press(c.button);

        EXPECT_EQ(saveDialog.proposed, QStringList{c.proposed});
        EXPECT_TRUE(prompter.shown.empty());
        const BiffSheet sheet = readBiffSheet(path);
        ASSERT_FALSE(sheet.empty());
        // Every cell is expected, blanks included: (rows + 1) × titles, e.g. 3 × 11 = 33 for the
        // detail file.
        EXPECT_EQ(sheet.size(), size_t((c.rows + 1) * c.titles.size()));
        for (int column = 0; column < c.titles.size(); ++column) {
            const auto title = sheet.find({0, column});
            ASSERT_NE(title, sheet.end()) << column;
            EXPECT_EQ(title->second.record, kLabel);
            EXPECT_EQ(title->second.text, c.titles[column]);
        }
        for (const ExpectedCell &e : c.cells) {
            const auto cell = sheet.find({e.row, e.column});
            ASSERT_NE(cell, sheet.end()) << e.row << "," << e.column;
            EXPECT_EQ(cell->second.record, e.record) << e.row << "," << e.column;
            EXPECT_EQ(cell->second.text, e.text) << e.row << "," << e.column;
            EXPECT_DOUBLE_EQ(cell->second.number, e.number) << e.row << "," << e.column;
        }
    }
}

TEST_F(ExportTest, NothingToExportIsToldAndNothingIsAsked)
{
    for (const ExportCase &c : kCases) {
        SCOPED_TRACE(c.name);
        open(c.window, 1);  // shift 02 of yesterday sold nothing
        saveDialog.choose(dir.filePath("empty.xls"));
        press(c.button);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, "没有可以导出的数据");
        EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::Ok);
        // No proposal means the dialog never opened, which also leaves the queued answer unused.
        EXPECT_TRUE(saveDialog.proposed.isEmpty());
        EXPECT_TRUE(writtenFiles().isEmpty());
        // A fresh chooser drops that unused answer so it cannot answer the next case's dialog.
        saveDialog = ScriptedSaveFileChooser();
    }
}

TEST_F(ExportTest, ACancelledSaveDialogWritesAndShowsNothing)
{
    for (const ExportCase &c : kCases) {
        SCOPED_TRACE(c.name);
        open(c.window, 0);
        saveDialog.choose(std::nullopt);
        press(c.button);
        EXPECT_EQ(saveDialog.proposed.size(), 1);
        EXPECT_TRUE(prompter.shown.empty());
        EXPECT_TRUE(writtenFiles().isEmpty());
        // Resetting clears the proposal list so the next case's count starts from zero.
        saveDialog = ScriptedSaveFileChooser();
    }
}

TEST_F(ExportTest, AFileThatCannotBeWrittenIsToldOnceAndTheWindowStays)
{
    open(Window::Detail, 0);
    // The window has to be shown for isVisible to prove the failed write did not close it.
    form->show();
    // A folder that does not exist makes the write fail.
    saveDialog.choose(dir.filePath("no-such-folder/detail.xls"));
    press("Button2");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Error);
    EXPECT_FALSE(prompter.shown[0].text.isEmpty());
    EXPECT_TRUE(form->isVisible());

    saveDialog.choose(dir.filePath("detail.xls"));
    press("Button2");
    // Still one prompt: the failure leaves nothing behind that troubles the next export.
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_FALSE(readBiffSheet(dir.filePath("detail.xls")).empty());
}

}  // namespace
