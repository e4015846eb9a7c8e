/*
 * Runs the built pagecast program as a child process and checks the lines it prints, its exit code
 * and the files it leaves in a temporary output folder. runPagecast starts the program, collects
 * its standard output as lines and sets the watchdog's start line apart. The ConsoleRun fixture
 * supplies the temporary folder, an output folder and a SQLite sales store. Parameterised fixtures
 * built on it vary the argument count, purge ages, failing steps and the page-height setting file
 * placed beside a copied program.
 */
#include "test_layouts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pagecast {
namespace {

// runPagecast compares whole lines with this text and records a match in watchdogStarted instead
// of keeping it.
const QString kWatchdogStart = QStringLiteral("线程定时");
// In the five- and six-argument runs below, this line follows the echoed arguments and comes
// before anything the mode prints.
const QString kPreparing = QStringLiteral("准备数据开始......");

struct RunResult {
    QStringList lines;  // without the watchdog's start line, whose place is not fixed
    bool watchdogStarted = false;
    // Stays -1 when the process crashed or had to be killed, so a test expecting 0 then fails.
    int exitCode = -1;
};

// program lets a copy of the executable run from another folder. A non-empty watchdogMs is passed
// to the child as PAGECAST_WATCHDOG_MS.
RunResult runPagecast(const QStringList &arguments, const QString &program = QStringLiteral(PAGECAST_EXECUTABLE),
                      const QString &watchdogMs = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!watchdogMs.isEmpty())
        environment.insert(QStringLiteral("PAGECAST_WATCHDOG_MS"), watchdogMs);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    // A run that lasts past 20 seconds is killed. The second wait lets the killed process end, so
    // its exit status and output are final before they are read.
    if (!process.waitForFinished(20000))
        process.kill();
    process.waitForFinished();
    RunResult result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    QString out = QString::fromUtf8(process.readAllStandardOutput());
    // Dropping one trailing newline keeps split from adding an empty last line. Empty output still
    // gives one empty string.
    if (out.endsWith(u'\n'))
        out.chop(1);
    for (const QString &line : out.split(u'\n')) {
        if (line == kWatchdogStart)
            result.watchdogStarted = true;
        else
            result.lines << line;
    }
    return result;
}

// The program first prints the argument count, then each argument on its own line. For example,
// {"a", "b c"} gives {"2", "a", "b c"}.
QStringList echoed(const QStringList &arguments)
{
    return QStringList{QString::number(arguments.size())} + arguments;
}

class ConsoleRun : public ::testing::Test {
protected:
    QString path(const QString &name) const { return folder_.filePath(name); }
    QString outputFolder()
    {
        // mkpath also succeeds when the folder already exists, so outputFolder can be called more
        // than once in a test.
        QDir().mkpath(path(QStringLiteral("out")));
        return path(QStringLiteral("out"));
    }
    // Returns the path of a store file built in the temporary folder. Tests put sqlite: in front
    // of it.
    QString salesStore() { return testing::makeSalesStore(folder_.path(), 3, 2); }

    // QTemporaryDir removes the folder and everything in it when the fixture ends.
    QTemporaryDir folder_;
};

// Counts of 0, 4, 7 and 3 arguments, including options that look like toolkit switches, are only
// echoed. The watchdog still starts and the exit code is 0.
TEST_F(ConsoleRun, AnyOtherArgumentCountOnlyEchoesTheArguments)
{
    for (const QStringList &arguments : {QStringList{}, QStringList{QStringLiteral("a"), QStringLiteral("b c"), QString(), QStringLiteral("d")},
                                         QStringList{"1", "2", "3", "4", "5", "6", "7"},
                                         QStringList{QStringLiteral("-qmljsdebugger=port:1"), QStringLiteral("-platform"), QStringLiteral("门店")}}) {
        const RunResult result = runPagecast(arguments);
        EXPECT_EQ(result.lines, echoed(arguments));
        EXPECT_TRUE(result.watchdogStarted);
        EXPECT_EQ(result.exitCode, 0);
    }
}

TEST_F(ConsoleRun, AMissingLayoutFinishesWithoutErrorLines)
{
    // Five arguments are the layout, the connection text, the output folder, the variables and the
    // packing flag. A layout file that does not exist gives only the preparing line and FINISH.
    const QStringList arguments{path(QStringLiteral("none.fr3")), QStringLiteral("sqlite:x.db"), outputFolder(),
                                QStringLiteral("a=1"), QStringLiteral("0")};
    const RunResult result = runPagecast(arguments);
    EXPECT_EQ(result.lines, (echoed(arguments) + QStringList{kPreparing, QStringLiteral("FINISH.")}));
    EXPECT_EQ(result.exitCode, 0);
}

TEST_F(ConsoleRun, PageImageModeAnswersInItsFixedOrderAndWritesCompressedPages)
{
    const QStringList arguments{QStringLiteral(PAGECAST_EXAMPLES "/daily_sales.fr3"), QStringLiteral("sqlite:") + salesStore(),
                                outputFolder(), QStringLiteral("Shop=1;;Date='2011-10-29'"), QStringLiteral("1")};
    const RunResult result = runPagecast(arguments);
    // With 5 arguments there are 18 lines: the count, the five arguments, the preparing line, four
    // variable lines, DIR, WID, HIH, PSZ, REP, PAG and FINISH. Index 15 is the REP= line, and
    // mid(4) strips "REP=".
    ASSERT_EQ(result.lines.size(), arguments.size() + 13) << result.lines.join(u'\n').toStdString();
    const QString base = result.lines.at(arguments.size() + 10).mid(4);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^daily_sales_\\d+$")).match(base).hasMatch()) << base.toStdString();
    // Each pair in the variables argument prints its name, then its value. The empty pair between
    // ";;" prints nothing.
    EXPECT_EQ(result.lines, (echoed(arguments) + QStringList{kPreparing, "Shop", "1", "Date", "'2011-10-29'", "DIR=0", "WID=210",
                                                             "HIH=297", "PSZ=9", "REP=" + base, "PAG=1", "FINISH."}));
    QFile page(QDir(arguments.at(2)).filePath(QStringLiteral("1_%1.emf").arg(base)));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    // These bytes are the gzip signature, so a packing flag of 1 writes compressed pages.
    EXPECT_EQ(page.read(4), QByteArray::fromHex("1f8b0808"));
    EXPECT_EQ(result.exitCode, 0);
}

// Geometry from a hostile layout reaches the picture clamped, never as an overflowing integer.
TEST_F(ConsoleRun, SizesPastAnyPageStillGiveAPage)
{
    // Band and memo geometry past the 32-bit range, and a height that overflows a double, must
    // still let the run reach FINISH.
    const QString layout = testing::writeFile(
        folder_.path(), QStringLiteral("huge.fr3"),
        testing::layoutXml({}, QStringLiteral(R"(<TfrxReportTitle Name="T" Height="2147483648"><TfrxMemoView Name="M" Left="-2147483649" Top="2147483648" Width="2147483648" Height="1e400" Frame.Width="2147483648" Text="x"/></TfrxReportTitle>)")));
    const QStringList arguments{layout, QStringLiteral("sqlite:") + salesStore(), outputFolder(), QStringLiteral("a=1"),
                                QStringLiteral("0")};
    const RunResult result = runPagecast(arguments);
    EXPECT_EQ(result.lines.last(), QStringLiteral("FINISH.")) << result.lines.join(u'\n').toStdString();
    EXPECT_EQ(result.exitCode, 0);
}

TEST_F(ConsoleRun, SpreadsheetModeReportsTheFileAndOnePage)
{
    const QStringList arguments{QStringLiteral(PAGECAST_EXAMPLES "/daily_sales.fr3"), QStringLiteral("sqlite:") + salesStore(),
                                outputFolder(), QString(), QStringLiteral("0"), QStringLiteral("x")};
    const RunResult result = runPagecast(arguments);
    ASSERT_EQ(result.lines.size(), arguments.size() + 7) << result.lines.join(u'\n').toStdString();
    // Index 10 comes after the count, six arguments, the preparing line and two empty lines. In
    // this mode REP= names the .xls file itself.
    const QString fileName = result.lines.at(arguments.size() + 4).mid(4);
    EXPECT_EQ(result.lines, (echoed(arguments) + QStringList{kPreparing, "", "", "REP=" + fileName, "PAG=1", "FINISH."}));
    EXPECT_TRUE(fileName.endsWith(QStringLiteral(".xls")));
    EXPECT_TRUE(QFile::exists(QDir(arguments.at(2)).filePath(fileName)));
}

// Callers find the pages as folder/n_base.emf for n up to the count, whatever dots the layout's name has.
TEST_F(ConsoleRun, EveryReportedPageIsFoundUnderTheReportedBaseName)
{
    // With a second dot in the layout name, the base keeps "daily.sales", so only the last suffix
    // is cut.
    const QString layout = path(QStringLiteral("daily.sales.fr3"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PAGECAST_EXAMPLES "/daily_sales.fr3"), layout));
    const QStringList arguments{layout, QStringLiteral("sqlite:") + testing::makeSalesStore(folder_.path(), 40, 2),
                                outputFolder(), QStringLiteral("a=1"), QStringLiteral("0")};
    const RunResult result = runPagecast(arguments);
    ASSERT_EQ(result.lines.last(), QStringLiteral("FINISH.")) << result.lines.join(u'\n').toStdString();
    // REP= and PAG= are read from the end of the output, as the third-last and second-last lines
    // before FINISH.
    const QString base = result.lines.at(result.lines.size() - 3).mid(4);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^daily\\.sales_\\d+$")).match(base).hasMatch()) << base.toStdString();
    const int pages = result.lines.at(result.lines.size() - 2).mid(4).toInt();
    EXPECT_GE(pages, 2);
    QStringList expected;
    for (int n = 1; n <= pages; ++n)
        expected << QStringLiteral("%1_%2.emf").arg(n).arg(base);
    // The output folder started empty, so it must hold exactly the reported pages. For example, 2
    // pages with base daily.sales_5 expect 1_daily.sales_5.emf and 2_daily.sales_5.emf.
    EXPECT_EQ(QDir(arguments.at(2)).entryList(QDir::Files, QDir::Name), expected);
}

TEST_F(ConsoleRun, FifthArgumentPacksThePagesOnlyWhenItIsANonZeroInteger)
{
    const struct {
        const char *argument;
        bool packed;
    } cases[] = {{"0", false}, {"1", true}, {"2", true}, {"-1", true}, {"abc", false}, {"", false}, {"00", false}};
    const QString store = QStringLiteral("sqlite:") + salesStore();
    for (const auto &c : cases) {
        // The case's index in the array names a separate output folder for each run.
        const QString output = path(QStringLiteral("out_%1").arg(int(&c - cases)));
        QDir().mkpath(output);
        const QStringList arguments{QStringLiteral(PAGECAST_EXAMPLES "/daily_sales.fr3"), store, output,
                                    QStringLiteral("a=1"), QString::fromUtf8(c.argument)};
        const RunResult result = runPagecast(arguments);
        const QString base = result.lines.at(result.lines.size() - 3).mid(4);
        QFile page(QDir(output).filePath(QStringLiteral("1_%1.emf").arg(base)));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << c.argument;
        // An unpacked page starts with the little-endian value 1 instead of the gzip signature.
        EXPECT_EQ(page.read(4), c.packed ? QByteArray::fromHex("1f8b0808") : QByteArray::fromHex("01000000"))
            << c.argument;
    }
}

// The parameter is the argument count: 5 for page images, 6 for the spreadsheet.
class ConsolePurge : public ConsoleRun, public ::testing::WithParamInterface<int> {};

// Both modes leave their own files and remove what is six minutes old or older.
TEST_P(ConsolePurge, RemovesOldFilesAndKeepsTheNewOnes)
{
    const QString output = outputFolder();
    const QDateTime now = QDateTime::currentDateTime();
    const struct {
        const char *name;
        qint64 secondsOld;
        bool kept;
    } files[] = {{"old.emf", 3600, false}, {"due.xls", 6 * 60, false}, {"young.emf", 5 * 60, true}};
    for (const auto &f : files) {
        QFile file(QDir(output).filePath(QString::fromUtf8(f.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // A file's age is set only through its modification time.
        ASSERT_TRUE(file.setFileTime(now.addSecs(-f.secondsOld), QFileDevice::FileModificationTime));
    }
    QStringList arguments{QStringLiteral(PAGECAST_EXAMPLES "/daily_sales.fr3"), QStringLiteral("sqlite:") + salesStore(),
                          output, QStringLiteral("a=1"), QStringLiteral("0")};
    if (GetParam() == 6)
        arguments << QStringLiteral("x");
    const RunResult result = runPagecast(arguments);
    ASSERT_EQ(result.lines.last(), QStringLiteral("FINISH.")) << result.lines.join(u'\n').toStdString();
    for (const auto &f : files)
        EXPECT_EQ(QFile::exists(QDir(output).filePath(QString::fromUtf8(f.name))), f.kept) << f.name;
    const QString reported = result.lines.at(result.lines.size() - 3).mid(4);
    // In spreadsheet mode REP= names the file itself. In page mode it is the base of 1_base.emf.
    const QString ownFile = GetParam() == 6 ? reported : QStringLiteral("1_%1.emf").arg(reported);
    EXPECT_TRUE(QFile::exists(QDir(output).filePath(ownFile))) << ownFile.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Modes, ConsolePurge, ::testing::Values(5, 6));

struct FailureCase {
    const char *name;
    int argumentCount;
};

class ConsoleFailure : public ConsoleRun, public ::testing::WithParamInterface<FailureCase> {};

// Each failing step prints its error and "ERR...." in place of the rest, and still exits with 0.
TEST_P(ConsoleFailure, StopsTheModeWithErrorLines)
{
    // Each case name selects one change to an otherwise working set of arguments.
    const QString failure = QString::fromUtf8(GetParam().name);
    QString layout = QStringLiteral(PAGECAST_EXAMPLES "/daily_sales.fr3");
    QString dns = QStringLiteral("sqlite:") + salesStore();
    QString output = outputFolder();
    QString expectedStart;
    // A plain path ending in .db is read as a store file, so a missing file gives a database
    // error.
    if (failure == u"missing store") {
        dns = path(QStringLiteral("missing.db"));
        expectedStart = QStringLiteral("EDatabaseError: ");
    } else if (failure == u"store path with a line break") {
        // The error for this path must stay on one output line. If the raw break were printed, the
        // line before ERR.... would no longer start with the error kind.
        dns = path(QStringLiteral("miss\r\ning.db"));
        expectedStart = QStringLiteral("EDatabaseError: ");
    } else if (failure == u"no printed page") {
        // A layout holding only a data page has no page to print.
        layout = testing::writeFile(folder_.path(), QStringLiteral("data.only.fr3"),
                                    "<TfrxReport><TfrxDataPage Name=\"Data\"/></TfrxReport>");
        expectedStart = QStringLiteral("EListError: List index out of bounds (1)");
    } else if (failure == u"missing output folder") {
        // expectedStart stays empty, so any line passes as the error. Only the ERR.... ending and
        // the absence of FINISH, REP= and PAG= are checked.
        output = path(QStringLiteral("no/such/folder"));
    } else if (failure == u"bad expression") {
        layout = testing::writeFile(folder_.path(), QStringLiteral("bad.fr3"),
                                    testing::layoutXml({}, QStringLiteral(R"(<TfrxReportTitle Name="T" Height="20"><TfrxMemoView Name="M" Text="[1 / 0]"/></TfrxReportTitle>)")));
        expectedStart = QStringLiteral("EZeroDivide: ");
    }
    QStringList arguments{layout, dns, output, QStringLiteral("a=1"), QStringLiteral("0")};
    // Six arguments run the same failure in spreadsheet mode.
    if (GetParam().argumentCount == 6)
        arguments << QStringLiteral("0");
    const RunResult result = runPagecast(arguments);
    // At least the error line and ERR.... must be present.
    ASSERT_GE(result.lines.size(), 2);
    EXPECT_EQ(result.lines.last(), QStringLiteral("ERR...."));
    EXPECT_TRUE(result.lines.at(result.lines.size() - 2).startsWith(expectedStart)) << result.lines.join(u'\n').toStdString();
    EXPECT_FALSE(result.lines.contains(QStringLiteral("FINISH.")));
    EXPECT_FALSE(result.lines.filter(QRegularExpression(QStringLiteral("^(REP|PAG)="))).size());
    EXPECT_EQ(result.exitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConsoleFailure,
                         ::testing::Values(FailureCase{"missing store", 5}, FailureCase{"missing store", 6},
                                           FailureCase{"store path with a line break", 5},
                                           FailureCase{"no printed page", 5}, FailureCase{"missing output folder", 6},
                                           FailureCase{"missing output folder", 5}, FailureCase{"bad expression", 5}),
                         [](const auto &info) {
                             // Removing spaces and appending the count keeps test names unique,
                             // since "missing store" appears with both 5 and 6. For example, it
                             // gives "missingstore5".
                             return QString::fromUtf8(info.param.name).remove(u' ').toStdString() +
                                    std::to_string(info.param.argumentCount);
                         });

struct TicketHeightCase {
    const char *ini;  // nullptr: no file beside the program
    const char *heightLine;
};

class TicketPageHeight : public ConsoleRun, public ::testing::WithParamInterface<TicketHeightCase> {};

TEST_P(TicketPageHeight, FollowsTheSettingBesideTheProgram)
{
    // A copy of the program in the temporary folder lets the setting file be placed beside it.
    const QString program = path(QStringLiteral("pagecast"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PAGECAST_EXECUTABLE), program));
    if (GetParam().ini)
        testing::writeFile(folder_.path(), QStringLiteral("MarvestaAppServ.ini"), GetParam().ini);
    const QStringList arguments{QStringLiteral(PAGECAST_EXAMPLES "/ticket.fr3"), QStringLiteral("sqlite:") + salesStore(),
                                outputFolder(), QStringLiteral("saleid=1000000001"), QStringLiteral("0")};
    const RunResult result = runPagecast(arguments, program);
    // Index 9 comes after the count, five arguments, the preparing line, and the saleid name and
    // value lines.
    const QStringList tail = result.lines.mid(arguments.size() + 4, 4);
    EXPECT_EQ(tail, (QStringList{"DIR=0", "WID=76", QString::fromUtf8(GetParam().heightLine), "PSZ=256"}))
        << result.lines.join(u'\n').toStdString();
    EXPECT_EQ(result.lines.last(), QStringLiteral("FINISH."));
}

// No file gives the same height as pagesize=1. Other values change only the HIH line, and WID and
// PSZ stay fixed.
INSTANTIATE_TEST_SUITE_P(Cases, TicketPageHeight,
                         ::testing::Values(TicketHeightCase{nullptr, "HIH=93"},
                                           TicketHeightCase{"[config]\npagesize=1\n", "HIH=93"},
                                           TicketHeightCase{"[config]\npagesize=2\n", "HIH=14"},
                                           TicketHeightCase{"[config]\npagesize=3\n", "HIH=28"},
                                           TicketHeightCase{"[config]\npagesize=7\n", "HIH=140"}));

TEST_F(ConsoleRun, WatchdogEndsALongRunWithStatusZero)
{
    // The recursive query counts toward two billion, so the run outlasts the 300 ms watchdog set
    // below.
    const QString layout = testing::writeFile(
        folder_.path(), QStringLiteral("slow.fr3"),
        testing::layoutXml({}, QStringLiteral(R"(<TfrxMasterData Name="MasterData1" Height="20" DataSet="q"><TfrxMemoView Name="N" Text="[q.&#34;n&#34;]"/></TfrxMasterData>)"),
                           QStringLiteral(R"(<item Name="dns" Value="''"/>)"),
                           QStringLiteral(R"(<TfrxADOQuery Name="q" UserName="q" SQL.Text="with recursive c(x) as (select 1 union all select x + 1 from c where x &lt; 2000000000) select count(*) as n from c"/>)")));
    const QStringList arguments{layout, QStringLiteral("sqlite:") + salesStore(), outputFolder(), QStringLiteral("a=1"),
                                QStringLiteral("0")};
    const RunResult result = runPagecast(arguments, QStringLiteral(PAGECAST_EXECUTABLE), QStringLiteral("300"));
    // The watchdog's message ends the output in place of FINISH, and the exit code is still 0.
    EXPECT_EQ(result.lines.last(), QStringLiteral("超时强制退出"));
    EXPECT_FALSE(result.lines.contains(QStringLiteral("FINISH.")));
    EXPECT_TRUE(result.watchdogStarted);
    EXPECT_EQ(result.exitCode, 0);
}

}  // namespace
}  // namespace pagecast
