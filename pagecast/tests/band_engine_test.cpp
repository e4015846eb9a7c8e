/*
 * Exercises prepareReport on small layouts built by testing::layoutXml and on the daily sales
 * example, comparing page texts and item rectangles. prepare() fixes the report clock so printed
 * dates stay stable. The database tests fill a temporary sales store and point the dns variable at
 * it, as bindVariables would. Together they cover page breaks, margins, oversized and stretched
 * bands, suppressed repeats, groups, child chains, master-detail queries, query parameters and
 * database errors.
 */
#include "pagecast/engine/band_engine.h"
#include "pagecast/expr/report_error.h"
#include "pagecast/layout/fr3_loader.h"

#include "test_layouts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pagecast {
namespace {

PreparedReport prepare(const QByteArray &xml)
{
    // A layout that fails to load throws, so the test fails with that exception instead of reading
    // an empty report.
    const auto layout = loadLayoutXml(xml);
    if (!layout)
        throw std::runtime_error("layout does not load");
    ReportContext context(*layout, QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    return prepareReport(*layout, context);
}

// At 96/25.4 pixels per mm, a 100 mm page is about 378 pixels tall. The page header (20), the
// reprinted header (10) and the footer (20) leave about 328 pixels. That fits ten 30-pixel rows
// (300) but not eleven (330), and on the last page the 20-pixel summary still fits after its ten
// rows.
const char *const kPagedBands = R"(
  <TfrxPageHeader Name="PageHeader1" Top="0" Height="20"><TfrxMemoView Name="H" Width="100" Height="20" Text="H[Page#]"/></TfrxPageHeader>
  <TfrxHeader Name="Header1" Top="30" Height="10" ReprintOnNewPage="True"><TfrxMemoView Name="C" Width="100" Height="10" Text="cols"/></TfrxHeader>
  <TfrxMasterData Name="MasterData1" Top="60" Height="30" RowCount="50"><TfrxMemoView Name="N" Width="100" Height="20" Text="[Line#]"/></TfrxMasterData>
  <TfrxReportSummary Name="Summary1" Top="120" Height="20"><TfrxMemoView Name="S" Width="300" Height="20" Text="n=[COUNT(MasterData1)] sum=[SUM(&lt;Line#&gt;, MasterData1)]"/></TfrxReportSummary>
  <TfrxPageFooter Name="PageFooter1" Top="200" Height="20"><TfrxMemoView Name="F" Width="300" Height="20" Text="[Page#]/[TotalPages#] s=[SUM(&lt;Line#&gt;, MasterData1)]"/></TfrxPageFooter>
)";

TEST(BandEngine, BreaksPagesRepeatsHeadersAndKnowsThePageTotalOnEveryPage)
{
    const PreparedReport report = prepare(testing::layoutXml(
        QStringLiteral(R"(PaperWidth="100" PaperHeight="100" LeftMargin="0" RightMargin="0" TopMargin="0" BottomMargin="0")"),
        QString::fromUtf8(kPagedBands)));
    ASSERT_EQ(report.pages.size(), 5u);
    for (int p = 0; p < 5; ++p) {
        QStringList expected{QStringLiteral("H%1").arg(p + 1), QStringLiteral("cols")};
        for (int row = p * 10 + 1; row <= p * 10 + 10; ++row)
            expected << QString::number(row);
        if (p == 4)
            expected << QStringLiteral("n=50 sum=1275");
        // The rows on page p run from p*10+1 to p*10+10, and their sum is (first + last) * 10 / 2.
        // Page 1 gives 55 and page 5 gives 455. The summary's 1275 is 1 + ... + 50.
        const int pageSum = (p * 10 + 1 + p * 10 + 10) * 5;
        expected << QStringLiteral("%1/5 s=%2").arg(p + 1).arg(pageSum);
        EXPECT_EQ(testing::pageTexts(report.pages[p]), expected) << "page " << p + 1;
        EXPECT_DOUBLE_EQ(report.pages[p].heightMm, 100);
    }
}

TEST(BandEngine, PageFooterSitsAtTheBottomAndBodyStartsBelowTheMargin)
{
    const PreparedReport report = prepare(testing::layoutXml(
        QStringLiteral(R"(PaperWidth="100" PaperHeight="100" LeftMargin="10" RightMargin="0" TopMargin="5" BottomMargin="5")"),
        QString::fromUtf8(kPagedBands)));
    const auto &items = report.pages.front().items;
    const auto &header = std::get<TextItem>(items.front());
    const auto &footer = std::get<TextItem>(items.back());
    // Rectangles are in pixels at 96 per inch. The 10 mm left margin is about 37.8 pixels, and the
    // footer ends at 100 - 5 = 95 mm.
    const double mm = 96 / 25.4;
    EXPECT_NEAR(header.rect.left(), 10 * mm, 1e-6);
    EXPECT_NEAR(header.rect.top(), 5 * mm, 1e-6);
    EXPECT_NEAR(footer.rect.bottom(), 95 * mm, 1e-6);
}

// Each case gives a page and a band height; the second uses the 13.965 mm height that
// applyPageHeightSetting can set.
struct OversizeCase {
    const char *pageAttributes;
    const char *bandHeight;
};

class OversizedBands : public ::testing::TestWithParam<OversizeCase> {};

TEST_P(OversizedBands, GoOnePerPageInsteadOfLooping)
{
    const PreparedReport report = prepare(testing::layoutXml(
        QString::fromUtf8(GetParam().pageAttributes),
        QStringLiteral(R"(<TfrxMasterData Name="MasterData1" Height="%1" RowCount="3"><TfrxMemoView Name="N" Width="10" Height="10" Text="[Line#]"/></TfrxMasterData>)")
            .arg(QString::fromUtf8(GetParam().bandHeight))));
    ASSERT_EQ(report.pages.size(), 3u);
    // Three rows on three pages means exactly one row per page; the last page holding "3" shows no
    // row was dropped or repeated.
    EXPECT_EQ(testing::pageTexts(report.pages[2]), QStringList{QStringLiteral("3")});
}

INSTANTIATE_TEST_SUITE_P(Cases, OversizedBands,
                         ::testing::Values(OversizeCase{R"(PaperHeight="100")", "1000"},
                                           OversizeCase{R"(PaperHeight="13.965")", "20"}));

TEST(BandEngine, StretchedBandGrowsWithWrappedText)
{
    const PreparedReport report = prepare(testing::layoutXml(
        {}, QStringLiteral(R"(<TfrxMasterData Name="MasterData1" Height="20" RowCount="2" Stretched="True">
              <TfrxMemoView Name="N" Width="60" Height="20" Font.Height="-12" StretchMode="smActualHeight" Text="一二三四五六七八九十一二三四五六七八九十"/>
              <TfrxMemoView Name="R" Left="60" Width="10" Height="20" Text="[Line#]"/>
              <TfrxMemoView Name="B" Left="70" Width="10" Height="20" StretchMode="smMaxHeight" Frame.Typ="15" Text="b"/></TfrxMasterData>)")));
    const auto &items = report.pages.front().items;
    // Items come in band order: the three memos of row 1, then row 2's first memo.
    const auto &first = std::get<TextItem>(items[0]);
    const auto &unstretched = std::get<TextItem>(items[1]);
    const auto &framed = std::get<TextItem>(items[2]);
    const auto &secondRow = std::get<TextItem>(items[3]);
    EXPECT_EQ(first.lines.size(), 5);  // four 12-pixel characters fit in 60 - 2 * 2 pixels
    EXPECT_GT(first.rect.height(), 20);
    EXPECT_DOUBLE_EQ(unstretched.rect.height(), 20);
    EXPECT_DOUBLE_EQ(framed.rect.height(), first.rect.height());
    // Row 2 starts one stretched height below row 1, so the band grew to fit the tallest memo.
    EXPECT_NEAR(secondRow.rect.top() - first.rect.top(), first.rect.height(), 1e-6);
}

TEST(BandEngine, RepeatedValuesAreSuppressedWhereTheMemoAsks)
{
    const PreparedReport report = prepare(testing::layoutXml(
        {}, QStringLiteral(R"(<TfrxMasterData Name="MasterData1" Height="20" RowCount="5">
              <TfrxMemoView Name="K" Width="60" Height="20" SuppressRepeated="True" Text="[IIF(&lt;Line#&gt; &lt; 3, 'a', 'b')]"/></TfrxMasterData>)")));
    // Rows 1 and 2 both give 'a' and rows 3 to 5 give 'b'; each repeat right after an equal value
    // is printed empty.
    EXPECT_EQ(testing::pageTexts(report.pages.front()), (QStringList{"a", "", "b", "", ""}));
}

TEST(BandEngine, DailySalesExampleGroupsSalesAndTotalsTheDay)
{
    QTemporaryDir folder;
    // The expected figures imply three sales of two lines with quantities 1 and 2. That gives
    // quantity 3 × 3 = 9 and amount 3 × 4.50 = 13.50.
    const QString store = testing::makeSalesStore(folder.path(), 3, 2);
    auto layout = loadLayoutFile(QStringLiteral(PAGECAST_EXAMPLES "/daily_sales.fr3"));
    ASSERT_TRUE(layout);
    for (ReportVariable &variable : layout->variables) {
        // The value keeps its single quotes, matching what bindVariables would store for the dns
        // variable.
        if (variable.name == u"dns")
            variable.value = QStringLiteral("'sqlite:%1'").arg(store);
    }
    ReportContext context(*layout, QDateTime(QDate(2026, 12, 12), QTime(18, 30)));
    const PreparedReport report = prepareReport(*layout, context);
    ASSERT_EQ(report.pages.size(), 1u);
    const QStringList texts = testing::pageTexts(report.pages[0]);
    EXPECT_EQ(texts.count(QStringLiteral("本单 2 行　小计 4.50")), 3);
    EXPECT_TRUE(texts.contains(QStringLiteral("单号 1000000002　时间 2026-12-12 10:02:00　机号 01")));
    EXPECT_TRUE(texts.contains(QStringLiteral("共 6 行　数量 9　金额合计 13.50　折扣 0.00")));
    EXPECT_TRUE(texts.contains(QStringLiteral("壹拾叁元伍角整")));
    EXPECT_TRUE(texts.contains(QStringLiteral("第 1 页 / 共 1 页")));
    EXPECT_TRUE(texts.contains(QStringLiteral("打印时间 2026-12-12 18:30:00")));
}

TEST(BandEngine, GroupsStartNewPagesFilteredRowsSkipAndChildBandsFollow)
{
    QTemporaryDir folder;
    // StartNewPage gives one page per sale, and the filter keeps only each sale's line with
    // quantity 2. The header, printed before its rows, therefore already counts n=1 and sums s=2
    // over the kept rows only.
    const QString store = testing::makeSalesStore(folder.path(), 3, 2);
    const QByteArray xml = testing::layoutXml(
        {},
        QStringLiteral(R"xml(<TfrxGroupHeader Name="G" Top="0" Height="20" Condition="q.&#34;saleid&#34;" StartNewPage="True"><TfrxMemoView Name="GM" Width="200" Height="20" Text="G[q.&#34;saleid&#34;] n=[COUNT(MasterData1)] s=[SUM(&#60;q.&#34;sl&#34;&#62;)]"/></TfrxGroupHeader>
           <TfrxMasterData Name="MasterData1" Top="30" Height="20" DataSet="q" Filter="&#60;q.&#34;sl&#34;&#62; = 2" Child="Child1"><TfrxMemoView Name="M" Width="99" Height="20" Text="[q.&#34;sl&#34;]"/></TfrxMasterData>
           <TfrxChild Name="Child1" Top="60" Height="20"><TfrxMemoView Name="C" Width="99" Height="20" Text="child"/></TfrxChild>
           <TfrxGroupFooter Name="GF" Top="90" Height="20"><TfrxMemoView Name="F" Width="99" Height="20" Text="sum [SUM(&#60;q.&#34;sl&#34;&#62;)]"/></TfrxGroupFooter>)xml"),
        QStringLiteral(R"(<item Name="dns" Value="'sqlite:%1'"/>)").arg(store),
        QStringLiteral(R"(<TfrxADOQuery Name="q" UserName="q" SQL.Text="select saleid, sl from m_sales_d order by id"/>)"));
    const PreparedReport report = prepare(xml);
    ASSERT_EQ(report.pages.size(), 3u);
    for (int sale = 1; sale <= 3; ++sale) {
        EXPECT_EQ(testing::pageTexts(report.pages[sale - 1]),
                  (QStringList{QStringLiteral("G%1 n=1 s=2").arg(1000000000 + sale), "2", "child", "sum 2"}));
    }
}

TEST(BandEngine, AChainOfChildBandsThatComesBackEndsAtTheBandItReturnsTo)
{
    // Child B names "a" as its own child. The expected texts print a and b once per master row, so
    // the chain stops instead of cycling.
    const PreparedReport report = prepare(testing::layoutXml(
        {},
        QStringLiteral(R"(<TfrxMasterData Name="MasterData1" Top="0" Height="20" RowCount="2" Child="A"><TfrxMemoView Name="M" Width="99" Height="20" Text="m[Line#]"/></TfrxMasterData>
           <TfrxChild Name="A" Top="30" Height="0" Child="B"><TfrxMemoView Name="CA" Width="99" Height="20" Text="a"/></TfrxChild>
           <TfrxChild Name="B" Top="60" Height="0" Child="a"><TfrxMemoView Name="CB" Width="99" Height="20" Text="b"/></TfrxChild>)")));
    ASSERT_EQ(report.pages.size(), 1u);
    EXPECT_EQ(testing::pageTexts(report.pages[0]), (QStringList{"m1", "a", "b", "m2", "a", "b"}));
}

// A header reprinted on a new page shows its group's figures, not those of the rows printed
// on the page before.
TEST(BandEngine, AGroupHeaderReprintedOnANewPageShowsItsGroupsFigures)
{
    QTemporaryDir folder;
    // Two sales of 30 lines need at least four pages, so the group header is reprinted. Every copy
    // must show n=30 and s = 1 + ... + 30 = 465. filter("G1") matches both "G1000000001" and
    // "G1000000002".
    const QString store = testing::makeSalesStore(folder.path(), 2, 30);
    const QByteArray xml = testing::layoutXml(
        QStringLiteral(R"(PaperWidth="100" PaperHeight="100" LeftMargin="0" RightMargin="0" TopMargin="0" BottomMargin="0")"),
        QStringLiteral(R"xml(<TfrxGroupHeader Name="G" Top="0" Height="20" Condition="q.&#34;saleid&#34;" ReprintOnNewPage="True"><TfrxMemoView Name="GM" Width="200" Height="20" Text="G[q.&#34;saleid&#34;] n=[COUNT(MasterData1)] s=[SUM(&#60;q.&#34;sl&#34;&#62;)]"/></TfrxGroupHeader>
           <TfrxMasterData Name="MasterData1" Top="30" Height="20" DataSet="q"><TfrxMemoView Name="M" Width="99" Height="20" Text="[q.&#34;sl&#34;]"/></TfrxMasterData>)xml"),
        QStringLiteral(R"(<item Name="dns" Value="'sqlite:%1'"/>)").arg(store),
        QStringLiteral(R"(<TfrxADOQuery Name="q" UserName="q" SQL.Text="select saleid, sl from m_sales_d order by id"/>)"));
    const PreparedReport report = prepare(xml);
    ASSERT_GE(report.pages.size(), 4u);
    QStringList headers;
    for (const PreparedPage &page : report.pages)
        headers += testing::pageTexts(page).filter(QStringLiteral("G1"));
    ASSERT_GE(headers.size(), 4);
    for (const QString &header : headers)
        EXPECT_TRUE(header == u"G1000000001 n=30 s=465" || header == u"G1000000002 n=30 s=465") << header.toStdString();
    EXPECT_EQ(headers.front(), QStringLiteral("G1000000001 n=30 s=465"));
    EXPECT_EQ(headers.back(), QStringLiteral("G1000000002 n=30 s=465"));
}

TEST(BandEngine, DetailBandsRunTheirQueryForEachMasterRow)
{
    QTemporaryDir folder;
    const QString store = testing::makeSalesStore(folder.path(), 2, 2);
    // ADOQuery2 names ADOQuery1 as its master and uses the :saleid parameter, so each master row
    // reruns it. The detail header prints COUNT(DetailData1) = 2 before any detail row. The
    // summary's 9 is 2 × 4.5.
    const QByteArray xml = testing::layoutXml(
        {},
        QStringLiteral(R"xml(<TfrxMasterData Name="MasterData1" Top="0" Height="20" DataSet="q_m"><TfrxMemoView Name="M" Width="200" Height="20" Text="S[q_m.&#34;saleid&#34;]"/></TfrxMasterData>
           <TfrxHeader Name="Header1" Top="30" Height="20"><TfrxMemoView Name="H" Width="99" Height="20" Text="items [COUNT(DetailData1)]"/></TfrxHeader>
           <TfrxDetailData Name="DetailData1" Top="60" Height="20" DataSet="q_d"><TfrxMemoView Name="D" Width="99" Height="20" Text="[q_d.&#34;spname&#34;]"/></TfrxDetailData>
           <TfrxFooter Name="Footer1" Top="90" Height="20"><TfrxMemoView Name="F" Width="200" Height="20" Text="n=[COUNT(DetailData1)] sum=[SUM(&#60;q_d.&#34;je&#34;&#62;)]"/></TfrxFooter>
           <TfrxReportSummary Name="Summary1" Top="200" Height="20"><TfrxMemoView Name="S" Width="200" Height="20" Text="total [SUM(&#60;q_m.&#34;total&#34;&#62;, MasterData1)]"/></TfrxReportSummary>)xml"),
        QStringLiteral(R"(<item Name="dns" Value="'sqlite:%1'"/>)").arg(store),
        QStringLiteral(R"(<TfrxADOQuery Name="ADOQuery1" UserName="q_m" SQL.Text="select saleid, sum(je) as total from m_sales_d group by saleid order by saleid"/>
                          <TfrxADOQuery Name="ADOQuery2" UserName="q_d" Master="ADOQuery1" SQL.Text="select spname, je from m_sales_d where saleid = :saleid order by id"/>)"));
    const PreparedReport report = prepare(xml);
    ASSERT_EQ(report.pages.size(), 1u);
    EXPECT_EQ(testing::pageTexts(report.pages[0]),
              (QStringList{"S1000000001", "items 2", "商品1", "商品2", "n=2 sum=4.5", "S1000000002", "items 2", "商品1", "商品2",
                           "n=2 sum=4.5", "total 9"}));
}

TEST(BandEngine, QueryParametersComeFromVariablesAndFailuresAreDatabaseErrors)
{
    QTemporaryDir folder;
    const QString store = testing::makeSalesStore(folder.path(), 2, 3);
    const QString bands = QStringLiteral(R"(<TfrxMasterData Name="MasterData1" Height="20" DataSet="q"><TfrxMemoView Name="N" Width="99" Height="20" Text="[q.&#34;spname&#34;]"/></TfrxMasterData>)");
    const QString query = QStringLiteral(R"(<TfrxADOQuery Name="q" UserName="q" SQL.Text="select spname from m_sales_d where saleid = :saleid and sl &gt;= :least order by id"/>)");
    auto variables = [&](const QString &dns) {
        // The query parameters are named after variables. "least" is the expression 1 + 1, so only
        // lines with quantity 2 or more of sale 1000000002 remain.
        return QStringLiteral(R"(<item Name="dns" Value="'%1'"/><item Name="saleid" Value="1000000002"/><item Name="least" Value="1 + 1"/>)").arg(dns);
    };
    const PreparedReport report = prepare(testing::layoutXml({}, bands, variables(QStringLiteral("sqlite:") + store), query));
    EXPECT_EQ(testing::pageTexts(report.pages[0]), (QStringList{QStringLiteral("商品2"), QStringLiteral("商品3")}));

    // An empty connection and a missing database file must both throw a ReportError of kind
    // EDatabaseError. Any other exception type escapes and fails the test.
    for (const QString &dns : {QString(), folder.filePath(QStringLiteral("missing.db"))}) {
        try {
            prepare(testing::layoutXml({}, bands, variables(dns), query));
            FAIL() << "no error for dns " << dns.toStdString();
        } catch (const ReportError &error) {
            EXPECT_EQ(error.kind, QStringLiteral("EDatabaseError"));
        }
    }
}

}  // namespace
}  // namespace pagecast
