/*
 * Checks spreadsheetText byte for byte over a table of layouts, and that exportSpreadsheet writes
 * baseName.xls or throws EFCreateError. cell builds a one-line text item whose cell text equals
 * that line.
 */
#include "pagecast/export/spreadsheet_export.h"
#include "pagecast/export/run_error.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace pagecast;

PageItem cell(double x, double y, double w, double h, const QString &text)
{
    TextItem t;
    t.rect = QRectF(x, y, w, h);
    t.cellText = text;
    t.lines = QStringList{text};
    return t;
}

PreparedReport onePage(std::vector<PageItem> items)
{
    PreparedPage page;
    page.items = std::move(items);
    return PreparedReport{{page}};
}

TEST(SpreadsheetText, FollowsTheCellRules)
{
    // Each page holds one cell at 0,0. The second page is stacked below the first by the first
    // page's height, which leaves an empty row between them.
    PreparedPage second;
    second.items = {cell(0, 0, 50, 20, "p2")};
    PreparedReport twoPages = onePage({cell(0, 0, 50, 20, "p1")});
    twoPages.pages.push_back(second);

    // In "spanning title", H covers two columns, so its second cell writes a lone tab. In "tall
    // cell", T owns column 0 on both rows, so the second row opens with a tab. Lines and shapes
    // are never placed, so a page without text gives no bytes.
    const struct {
        const char *what;
        PreparedReport report;
        QByteArray expected;
    } cases[] = {
        {"two cells on a row", onePage({cell(0, 0, 50, 20, "a"), cell(50, 0, 50, 20, "b")}),
         "\"a\"\t\"b\"\t\r\n"},
        {"spanning title writes a lone tab",
         onePage({cell(0, 0, 100, 20, "H"), cell(0, 20, 50, 20, "1"), cell(50, 20, 50, 20, "2")}),
         "\"H\"\t\t\r\n\"1\"\t\"2\"\t\r\n"},
        {"tall cell repeats as a tab below", onePage({cell(0, 0, 50, 40, "T"), cell(50, 0, 50, 20, "u"),
                                                       cell(50, 20, 50, 20, "v")}),
         "\"T\"\t\"u\"\t\r\n\t\"v\"\t\r\n"},
        {"empty cells write nothing", onePage({cell(0, 0, 50, 20, "A"), cell(50, 20, 50, 20, "B")}),
         "\"A\"\t\r\n\"B\"\t\r\n"},
        {"CR LF removed, lone LF kept, quotes undoubled", onePage({cell(0, 0, 50, 20, "a\r\nb\nc\"d\r")}),
         "\"ab\nc\"d\r\"\t\r\n"},
        {"Chinese in GBK", onePage({cell(0, 0, 50, 20, "合计")}), "\"\xBA\xCF\xBC\xC6\"\t\r\n"},
        {"pages stack downwards", twoPages, "\"p1\"\t\r\n\r\n\"p2\"\t\r\n"},
        {"other items stay out", onePage({LineItem{{0, 0}, {100, 0}}, ShapeItem{}}), ""},
        {"no pages", PreparedReport{}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(spreadsheetText(c.report), c.expected) << c.what;
}

TEST(SpreadsheetExport, WritesBaseNameDotXlsOrThrows)
{
    QTemporaryDir dir;
    const PreparedReport report = onePage({cell(0, 0, 50, 20, "x")});
    // Answers the file name without the folder.
    EXPECT_EQ(exportSpreadsheet(report, dir.path(), "sales_42"), "sales_42.xls");
    QFile file(dir.filePath("sales_42.xls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\"x\"\t\r\n"));

    try {
        exportSpreadsheet(report, dir.filePath("missing"), "sales_42");
        FAIL() << "no error";
    } catch (const RunError &e) {
        EXPECT_EQ(e.kind, "EFCreateError");
    }
}

}  // namespace
