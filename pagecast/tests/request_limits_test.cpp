/*
 * Runs the real executable as a child process on layouts built to exhaust memory or crash midway.
 * Each case is a layout factory, an argument count and the expected start of the error line. The
 * shared test checks the child's last two output lines, its exit code, that the output folder
 * holds no files, and its peak memory. Helpers build the hostile parts: self-doubling variables, a
 * picture that compresses well, and a dense diagonal of memos.
 */
#include "child_run.h"
#include "test_layouts.h"

#include "pagecast/run/address_space.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace pagecast {
namespace {

// The memory one request may take on a server it shares with the web server.
constexpr long kBoundKibibytes = 512 * 1024;

// Gives the QueryResults layout a dns variable, empty in the layout, for the run to bind.
const QString kQueryVariables = QStringLiteral(R"(<item Name="dns" Value="''"/>)");

// Wraps objects in a title band named T, the name the BandPastAPage error line expects.
QString title(const QString &objects)
{
    return QStringLiteral(R"(<TfrxReportTitle Name="T" Height="20">%1</TfrxReportTitle>)").arg(objects);
}

// Memos default to the name M, which the MemoOfLongParts error line expects.
QString memo(const QString &text, const QString &name = QStringLiteral("M"))
{
    return QStringLiteral(R"(<TfrxMemoView Name="%1" Width="100" Height="20" Text="%2"/>)").arg(name, text);
}

// Each variable joins two of the one before: twenty of them would make 16 Mi characters.
QString doublingVariables()
{
    // v0 has 16 characters and v_n holds 16 * 2^n, so v16 is exactly 1048576 and v17, at 2097152,
    // is the first past the limit. That is the figure the TextDoubledThroughVariables error
    // reports. The &lt; and &gt; escapes put <v_n> references into XML.
    QString variables = QStringLiteral(R"(<item Name="v0" Value="'0123456789abcdef'"/>)");
    for (int n = 1; n <= 20; ++n)
        variables += QStringLiteral(R"(<item Name="v%1" Value="&lt;v%2&gt; + &lt;v%2&gt;"/>)").arg(n).arg(n - 1);
    return variables;
}

// A layout picture of 12 megapixels that packs into a few kilobytes.
QString hugePicture()
{
    // A one-bit image filled with a single value: 12,000,000 pixels, past the 8388608-pixel limit,
    // yet the PNG stays small.
    QImage image(4000, 3000, QImage::Format_Mono);
    image.fill(0);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The property data is a leading byte, the class name text and the PNG bytes, written as hex.
    const QByteArray data = QByteArray(1, char(9)) + "TPngImage" + png;
    return QStringLiteral(R"(<TfrxPictureView Name="P" Width="100" Height="100" Picture.PropData="%1"/>)")
        .arg(QString::fromLatin1(data.toHex()));
}

// Objects on a diagonal a hundredth of a pixel apart: every one adds a row and a column to the sheet.
QString diagonalMemos()
{
    QString objects;
    // The 4000 memos start at 0, 0.01, ... 39.99, so each one brings its own new edge.
    for (int n = 0; n < 4000; ++n)
        objects += QStringLiteral(R"(<TfrxMemoView Name="M%1" Left="%2" Top="%2" Width="5" Height="10" Text="x"/>)").arg(n).arg(n * 0.01);
    return objects;
}

// An argumentCount of 6 appends an extra "x" argument. errorLine is matched only as a prefix of
// the line.
struct HostileCase {
    const char *name;
    std::function<QByteArray()> layout;
    int argumentCount;
    const char *errorLine;  // its start
};

class HostileRequests : public ::testing::TestWithParam<HostileCase> {
protected:
    QTemporaryDir folder_;
};

// Each would once have grown the console to gigabytes; now it stops with an error line, within
// the bound, and leaves no page files behind.
TEST_P(HostileRequests, EndWithAnErrorLineWithinTheMemoryBound)
{
    const HostileCase &c = GetParam();
    // A store of one sale with one line, enough for the run to open a connection.
    const QString store = QStringLiteral("sqlite:") + testing::makeSalesStore(folder_.path(), 1, 1);
    const QString output = folder_.filePath(QStringLiteral("out"));
    QDir().mkpath(output);
    const QByteArray layout = c.layout();
    // A layout that starts with '/' is a path handed over as it is (the /dev/zero case); any other
    // layout is written to hostile.fr3.
    const QString layoutPath = layout.startsWith('/') ? QString::fromUtf8(layout)
                                                      : testing::writeFile(folder_.path(), QStringLiteral("hostile.fr3"), layout);
    QStringList arguments{layoutPath, store, output, QStringLiteral("a=1"), QStringLiteral("0")};
    if (c.argumentCount == 6)
        arguments << QStringLiteral("x");

    const testing::ChildRun run = testing::runChild(QStringLiteral(PAGECAST_EXECUTABLE), arguments);

    // The checks read the second to last line, so at least two lines are needed.
    ASSERT_GE(run.lines.size(), 2) << c.name;
    EXPECT_TRUE(run.lines.at(run.lines.size() - 2).startsWith(QString::fromUtf8(c.errorLine)))
        << c.name << ": " << run.lines.at(run.lines.size() - 2).toStdString();
    EXPECT_EQ(run.lines.last(), QStringLiteral("ERR....")) << c.name;
    EXPECT_EQ(run.exitCode, 0) << c.name;
    // No page files may remain, even in FailureAfterPagesWereWritten, where rows before page 4 are
    // laid out before the division by zero.
    EXPECT_EQ(QDir(output).entryList(QDir::Files), QStringList()) << c.name;
    // A sanitizer keeps freed memory aside and adds its own; its figure says nothing here.
    if (!kSanitizedBuild) {
        // The bound is 512 MiB, written in KiB.
        EXPECT_LE(run.peakKibibytes, kBoundKibibytes) << c.name;
    }
}

// Test names come from each case's name. A width too large for any integer is reported as
// 9223372036854775807, the largest 64-bit signed value.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileRequests,
    ::testing::Values(
        HostileCase{"FormatWidth", [] { return testing::layoutXml({}, title(memo("[Format('%999999999d', 1)]"))); }, 5,
                    "EOutOfMemory: Format width of 999999999 characters is past the limit of 1048576"},
        HostileCase{"FormatPrecision", [] { return testing::layoutXml({}, title(memo("[Format('%.2147483647f', 1)]"))); }, 5,
                    "EOutOfMemory: Format precision of 2147483647 characters"},
        HostileCase{"FormatWidthPastAnyInteger",
                    [] { return testing::layoutXml({}, title(memo("[Format('%99999999999999999999d', 1)]"))); }, 6,
                    "EOutOfMemory: Format width of 9223372036854775807 characters"},
        HostileCase{"RowCount",
                    [] { return testing::layoutXml({}, QStringLiteral(R"(<TfrxMasterData Name="MasterData1" Height="20" RowCount="2147483647">%1</TfrxMasterData>)").arg(memo("[Line#]"))); },
                    5, "EOutOfMemory: RowCount 2147483647 of MasterData1 is past the limit of 1000000"},
        HostileCase{"PageCount",
                    [] {
                        // A million rows of a tall band asking for the total page count; the run
                        // must stop at 10000 pages.
                        return testing::layoutXml({}, QStringLiteral(R"(<TfrxMasterData Name="MasterData1" Height="2000" RowCount="1000000">%1</TfrxMasterData>)").arg(memo("[Page#]/[TotalPages#]")));
                    },
                    5, "EOutOfMemory: More than 10000 pages"},
        HostileCase{"TextDoubledThroughVariables", [] { return testing::layoutXml({}, title(memo("[v20]")), doublingVariables()); }, 5,
                    "EOutOfMemory: Text of 2097152 characters is past the limit of 1048576"},
        HostileCase{"MemoOfLongParts", [] { return testing::layoutXml({}, title(memo("[Format('%1000000d', 1)][Format('%1000000d', 1)]"))); }, 5,
                    "EOutOfMemory: Text of M of 2000000 characters"},
        HostileCase{"BandPastAPage",
                    [] {
                        // Each memo yields 1,000,000 digits, under the 1048576 text limit, so only
                        // the band's total can trip. In MemoOfLongParts two such parts in one memo
                        // make 2,000,000 and trip the text limit.
                        const QString digits = QStringLiteral("[Format('%.1000000d', 1)]");
                        return testing::layoutXml({}, title(memo(digits, "A") + memo(digits, "B") + memo(digits, "C")));
                    },
                    5, "EOutOfMemory: Band T holds more than 16 MiB"},
        HostileCase{"PagesTogether",
                    [] { return testing::layoutXml({}, QStringLiteral(R"(<TfrxMasterData Name="MasterData1" Height="2000" RowCount="20">%1</TfrxMasterData>)").arg(memo("[Format('%.1000000d', 1)]"))); },
                    6, "EOutOfMemory: The pages hold more than 128 MiB"},
        HostileCase{"QueryResults",
                    [] {
                        // Five million rows, each with 200 hex characters from a 100-byte
                        // zeroblob, well past the 96 MiB query limit.
                        return testing::layoutXml({}, QStringLiteral(R"(<TfrxMasterData Name="MasterData1" Height="20" DataSet="q">%1</TfrxMasterData>)").arg(memo("[q.&#34;t&#34;]")), kQueryVariables,
                                                  QStringLiteral(R"(<TfrxADOQuery Name="q" UserName="q" SQL.Text="with recursive c(x) as (select 1 union all select x + 1 from c where x &lt; 5000000) select x, hex(zeroblob(100)) as t from c"/>)"));
                    },
                    5, "EOutOfMemory: q: the query results hold more than 96 MiB"},
        HostileCase{"LayoutFromADevice", [] { return QByteArray("/dev/zero"); }, 5,
                    "EOutOfMemory: Layout file '/dev/zero' is larger than 16 MiB"},
        HostileCase{"Picture", [] { return testing::layoutXml({}, title(hugePicture())); }, 5,
                    "EOutOfMemory: A picture of 4000 x 3000 pixels is past the limit of 8388608 pixels"},
        HostileCase{"SheetGrid", [] { return testing::layoutXml({}, title(diagonalMemos())); }, 6,
                    "EOutOfMemory: A sheet of"},
        HostileCase{"FailureAfterPagesWereWritten",
                    [] { return testing::layoutXml({}, QStringLiteral(R"(<TfrxMasterData Name="MasterData1" Height="2000" RowCount="5">%1</TfrxMasterData>)").arg(memo("[IIF(&lt;Page#&gt; = 4, 1 div 0, 1)]"))); },
                    5, "EDivByZero: Division by zero"}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pagecast
