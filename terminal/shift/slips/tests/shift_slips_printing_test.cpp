/*
 * Tests shift slip printing end to end against a temporary store. Each case writes Link.ini with
 * print settings, creates and opens the store, and adds a day-summary row for the worked example.
 * It then prints through recording devices and compares port bytes, raw text, printer jobs and
 * draw calls with expected_slips. The cases cover raw port output, printer drawing, a missing row,
 * the do-nothing mode and failures returned as messages. They also cover the outputp.txt file of
 * the system devices and the prompter messages of the PrintingShiftSlips adapter.
 */
#include "terminal/shift/slips/printing_shift_slips.h"
#include "terminal/shift/slips/shift_slips_printing.h"
#include "terminal/shift/slips/tests/expected_slips.h"

#include "terminal/printing/system_print_devices.h"
#include "terminal/printing/testing/recording_print_devices.h"
#include "terminal/session/testing/minimal_store.h"
#include "terminal/session/testing/scripted_prompter.h"
#include "terminal/session/testing/test_application.h"

#include <QFile>
#include <QGuiApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using DrawCall = RecordingPrintDevices::DrawCall;

// The bytes expected on the port before the slip text. The length is given explicitly because the
// literal contains a zero byte.
const QByteArray kPreamble("\x1B\x40\x1C\x21\x00\x1B\x74\x00\x1C\x26\x1B\x40", 12);

// A store holding the day-summary row of the worked example, and a context standing in it.
class ShiftSlipsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One GUI application serves the whole suite, since drawing and measuring text needs it.
        ensureTestApplication<QGuiApplication>();
    }

    void SetUp() override
    {
        // These match the inserted row so the lookup finds it; changing any of them takes the
        // no-row path.
        context.hardid = QStringLiteral("WD-7731");
        context.macid = QStringLiteral("001");
        context.posid = QStringLiteral("02");
        context.workid = QStringLiteral("0000012");
        context.dateno = QStringLiteral("2026-12-12");
        context.operatorName = QStringLiteral("张三");
    }

    // Writes Link.ini, creates the store and opens it; the context takes the print settings.
    void openStore(const QByteArray &printSettings)
    {
        QFile link(dir.filePath(QStringLiteral("Link.ini")));
        ASSERT_TRUE(link.open(QIODevice::WriteOnly));
        // Link.ini names the embedded store and carries the print settings in its [POS] section.
        link.write("[POS]\r\nEmbeddedStore=store.db\r\n" + printSettings);
        link.close();
        ASSERT_TRUE(createMinimalStore(dir.filePath(QStringLiteral("store.db"))));
        ASSERT_TRUE(dm.OpenDatabase(context));
        QSqlQuery q(dm.UniConnection1());
        ASSERT_TRUE(q.exec(QStringLiteral(
            "create table m_mac_daysum_info (macid text, posid text, workid text, hardid text, "
            "userid text, dateno text, buyid integer, state text, start_money real, "
            "sum_money real, diff_money real, salexj real, saleyhk real, saleczk real, "
            "sales real, salenums real, zkje real, backm real, backnums real)")));
        // dateno is stored with a midnight time; the lookups find this row only because
        // dateParameter binds the business date in the same form.
        ASSERT_TRUE(q.exec(QStringLiteral(
            "insert into m_mac_daysum_info (macid, posid, workid, hardid, dateno, state, "
            "start_money, diff_money, salexj, saleyhk, saleczk, backm) values ('001', '02', "
            "'0000012', 'WD-7731', '2026-12-12 00:00:00', '结束', 200, 1554.5, 1234.5, 100, 50, 30)")));
    }

    PrintOutcome printCloseSlip(PrintDevices &on)
    {
        return PrintShiftCloseSlip(dm, context, localClock, on, QStringLiteral("001"),
                                   QStringLiteral("02"), QDate(2026, 12, 12),
                                   QStringLiteral("0000012"));
    }

    QTemporaryDir dir;
    // The two clocks differ by five seconds, showing that the slip's 18:30:05 comes from the local
    // clock.
    SettableClock serverClock{QDateTime(QDate(2026, 12, 12), QTime(18, 30))};
    SettableClock localClock{QDateTime(QDate(2026, 12, 12), QTime(18, 30, 5))};
    Tdm dm{dir.path(), serverClock};
    TerminalContext context;
    RecordingPrintDevices devices;
};

TEST_F(ShiftSlipsTest, RawCloseSlipGoesToThePortAfterThePreamble)
{
    openStore("Printport=LPT1\r\nisusb=0\r\n");
    ASSERT_TRUE(printCloseSlip(devices).ok());
    ASSERT_EQ(devices.ports.size(), 1u);
    // The port receives only the preamble; the slip text is recorded separately as raw text sent
    // to LPT1.
    EXPECT_EQ(devices.ports[0].bytes(), kPreamble);
    ASSERT_EQ(devices.texts.size(), 1u);
    EXPECT_EQ(devices.texts[0].path, QStringLiteral("LPT1"));
    EXPECT_EQ(devices.texts[0].bytes, expected_slips::raw(expected_slips::shiftCloseLines()));
}

TEST_F(ShiftSlipsTest, PrinterOperatorChangeSlipDrawsFromTheContextsShift)
{
    // isusb=1 selects a printer; the configured pos58 ends up as the installed POS58, so the name
    // match ignores case.
    openStore("isusb=1\r\nPrintername=pos58\r\n");
    devices.installedPrinters << QStringLiteral("Office") << QStringLiteral("POS58");
    devices.textHeight = 20;
    ASSERT_TRUE(PrintOperatorChangeSlip(dm, context, localClock, devices).ok());
    EXPECT_TRUE(devices.ports.empty());
    EXPECT_TRUE(devices.texts.empty());
    ASSERT_EQ(devices.jobs.size(), 1u);
    const auto &job = devices.jobs[0];
    EXPECT_EQ(job.printer, QStringLiteral("POS58"));
    EXPECT_EQ(job.paperTenthsMm, QSize(6000, 25600));
    ASSERT_FALSE(job.calls.isEmpty());
    EXPECT_EQ(job.calls[0], (DrawCall{DrawCall::Kind::FontSize, 0, 0, {}, 9, {}}));
    const QStringList lines = expected_slips::operatorChangeLines();
    const QList<DrawCall> texts = job.texts();
    ASSERT_EQ(texts.size(), lines.size());
    for (int k = 0; k < lines.size(); ++k)
        EXPECT_EQ(texts[k], (DrawCall{DrawCall::Kind::Text, 0, k * 23, lines[k], 0, {}})) << k;
    EXPECT_TRUE(job.ended);
}

TEST_F(ShiftSlipsTest, NoDaySummaryRowPrintsNoLineAndSaysNothing)
{
    openStore("Printport=\r\nisusb=0\r\n");
    // A different machine id misses the row, yet the raw output still sends zero bytes.
    context.hardid = QStringLiteral("another disk");
    ASSERT_TRUE(printCloseSlip(devices).ok());
    ASSERT_EQ(devices.texts.size(), 1u);
    EXPECT_TRUE(devices.texts[0].bytes.isEmpty());

    // Switching isusb on the context sends the second slip to a printer, where a job opens but
    // draws no text.
    context.isusb = QStringLiteral("1");
    ASSERT_TRUE(PrintOperatorChangeSlip(dm, context, localClock, devices).ok());
    ASSERT_EQ(devices.jobs.size(), 1u);
    EXPECT_TRUE(devices.jobs[0].texts().isEmpty());
}

TEST_F(ShiftSlipsTest, OtherModesPrintNothing)
{
    // isusb=2 is neither raw nor printer mode, so no device is opened for either slip.
    openStore("isusb=2\r\n");
    ASSERT_TRUE(printCloseSlip(devices).ok());
    ASSERT_TRUE(PrintOperatorChangeSlip(dm, context, localClock, devices).ok());
    EXPECT_EQ(devices.opened(), 0);
}

TEST_F(ShiftSlipsTest, FailuresComeBackAsMessages)
{
    openStore("Printport=COM7\r\nisusb=0\r\n");
    devices.unopenablePorts << QStringLiteral("COM7");
    const PrintOutcome port = printCloseSlip(devices);
    EXPECT_FALSE(port.ok());
    EXPECT_TRUE(port.message().contains(QStringLiteral("COM7")));

    // A date not in the short format fails before any printing.
    context.dateno = QStringLiteral("12/12/2026");
    EXPECT_FALSE(PrintOperatorChangeSlip(dm, context, localClock, devices).ok());

    // With the table gone the lookup fails, and its message arrives under the print-failure prefix
    // with no raw text sent.
    ASSERT_TRUE(QSqlQuery(dm.UniConnection1()).exec(QStringLiteral("drop table m_mac_daysum_info")));
    const PrintOutcome query = printCloseSlip(devices);
    EXPECT_FALSE(query.ok());
    EXPECT_TRUE(query.message().startsWith(QStringLiteral("打印失败：读取班次汇总失败")));
    EXPECT_TRUE(devices.texts.empty());
}

TEST_F(ShiftSlipsTest, OutputpTxtHoldsOnlyTheLastSlip)
{
    openStore("Printport=\r\nisusb=0\r\n");
    // With an empty port the system devices write raw output to outputp.txt in the program folder;
    // the second slip replaces the first.
    SystemPrintDevices system(dir.path());
    ASSERT_TRUE(printCloseSlip(system).ok());
    ASSERT_TRUE(PrintOperatorChangeSlip(dm, context, localClock, system).ok());
    QFile output(dir.filePath(QStringLiteral("outputp.txt")));
    ASSERT_TRUE(output.open(QIODevice::ReadOnly));
    EXPECT_EQ(output.readAll(), expected_slips::raw(expected_slips::operatorChangeLines()));
}

TEST_F(ShiftSlipsTest, ShiftOperationsSeeAFailedSlipAsAMessageOnly)
{
    openStore("Printport=COM7\r\nisusb=0\r\n");
    devices.unopenablePorts << QStringLiteral("COM7");
    ScriptedPrompter prompter;
    PrintingShiftSlips slips(dm, context, prompter, localClock, devices);
    slips.PrintOperatorChangeSlip();
    // The failing port yields exactly one message under the application title, naming the port and
    // the system's reason.
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].caption, kApplicationTitle);
    EXPECT_EQ(prompter.shown[0].text,
              QStringLiteral("打印失败：打印端口 COM7 无法打开（No such file or directory）"));

    devices.unopenablePorts.clear();
    slips.PrintShiftCloseSlip(QStringLiteral("001"), QStringLiteral("02"), QDate(2026, 12, 12),
                              QStringLiteral("0000012"));
    // Once the port opens, no further message appears and the close slip is printed in full.
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(devices.texts.back().bytes, expected_slips::raw(expected_slips::shiftCloseLines()));
}

}  // namespace
