/*
 * Tests the printer setup and job methods of Ticketprint58 on a recording target, a target without
 * a printer, and the line channel file. Environment switches are set for one scope at a time and
 * then restored. Most tests use the fixture's one shared printer, so a second object sees the
 * first object's job.
 */
#include "printer_fixture.h"

#include "printclient/component/printer_messages.h"

#include <QFile>
#include <QTemporaryDir>

namespace ticketprint::testing {
namespace {

// Leaves an environment variable as it found it.
class ScopedVariable {
public:
    // A null value unsets the variable. An empty but non-null value would set it to empty text.
    ScopedVariable(const char *name, const QByteArray &value)
        : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    // Restores the variable to the value or the absence seen at construction, so one case's switch
    // never leaks into the next case or test.
    ~ScopedVariable()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    // Kept as a pointer, so the name must outlive this object. String literals and kDebugVariable
    // do.
    const char *name_;
    QByteArray old_;
    // Tells a variable set to empty text apart from one not set at all, since qgetenv gives an
    // empty value for both.
    bool had_;
};

using PrinterSetupTest = PrinterFixture;

TEST_F(PrinterSetupTest, InitprinterWithAndWithoutCustomPaperAndDebugSwitch)
{
    using Paper = RecordingTarget::Paper;
    using Shown = printclient::testing::RecordingMessageBox::Shown;
    struct Case {
        const char *what;
        bool custpaper;
        int orient;
        QByteArray debug;
        std::optional<Paper> paper;
        std::vector<Shown> shown;
    };
    // Orientation 0 gives Portrait and anything else gives Landscape. The box appears only when
    // the switch is exactly "1" and custom paper is asked for. The sizes in millimetres (80, 120)
    // become 800 and 1200 tenths whether or not custom paper is set.
    const Case cases[] = {
        {"custom paper, debug switch on", true, 1, "1",
         Paper{QPageLayout::Landscape, 800, 1200, 1}, {{QStringLiteral(" o 1 w 800 h 1200"), QString()}}},
        {"custom paper, no switch: no box waits on an unattended page", true, 1, QByteArray(),
         Paper{QPageLayout::Landscape, 800, 1200, 1}, {}},
        {"custom paper, switch other than 1", true, 0, "yes", Paper{QPageLayout::Portrait, 800, 1200, 1}, {}},
        {"no custom paper leaves the printer alone", false, 1, "1", std::nullopt, {}},
    };
    for (const Case &c : cases) {
        ScopedVariable debug(kDebugVariable, c.debug);
        // Each case gets its own target, printer and box, so the paper recorded by one case cannot
        // satisfy the next.
        auto target = std::make_unique<RecordingTarget>(kDpiX, kDpiY);
        const RecordingTarget &settings = *target;
        SharedPrinter printer(std::move(target));
        printclient::testing::RecordingMessageBox box;
        Ticketprint58 object(printer, box);
        // Starts at -5 so the test can see that initprinter writes 0 into it.
        int param1 = -5;
        EXPECT_EQ(object.initprinter(c.custpaper, c.orient, 80, 120, &param1), QString()) << c.what;
        EXPECT_EQ(param1, 0) << c.what;
        EXPECT_EQ(object.customPaper(), c.custpaper) << c.what;
        EXPECT_EQ(object.paperWidth(), 800) << c.what;
        EXPECT_EQ(object.paperHeight(), 1200) << c.what;
        EXPECT_EQ(settings.paper(), c.paper) << c.what;
        EXPECT_EQ(box.shown, c.shown) << c.what;
    }
}

// A workstation without any printer.
class NoPrinter final : public PrintTarget {
public:
    QString beginJob() override { return kNoDefaultPrinter; }
    QString newPage() override { return kNoDefaultPrinter; }
    QString endJob() override { return kNoDefaultPrinter; }
    void abortJob() override {}
    QPainter *painter() override { return nullptr; }
    int dpiX() const override { return 0; }
    int dpiY() const override { return 0; }
    QString setCustomPaper(QPageLayout::Orientation, qint64, qint64) override
    {
        return kNoDefaultPrinter;
    }
};

TEST_F(PrinterSetupTest, WithoutAPrinterTheCallsFailWithThePrinterError)
{
    SharedPrinter printer(std::make_unique<NoPrinter>());
    Ticketprint58 object(printer, box_);
    int param1 = -5;
    // With custom paper, the target's error is returned before Param1 is written. Param1 is still
    // -5 after this call, and only the second call sets it to 0.
    EXPECT_EQ(object.initprinter(true, 0, 80, 120, &param1), kNoDefaultPrinter);
    EXPECT_EQ(object.initprinter(false, 0, 80, 120, &param1), QString());
    EXPECT_EQ(param1, 0);
    EXPECT_EQ(object.startprint(), kNoDefaultPrinter);
    // No job ever began, so ending one reports kNotPrinting rather than the printer's error.
    EXPECT_EQ(object.endprint(), kNotPrinting);
    EXPECT_TRUE(box_.shown.empty());
}

// The job belongs to the shared printer, not to an object. While one object prints, a second start
// from either object is refused, and after the end the other object may begin.
TEST_F(PrinterSetupTest, OneJobAtATimeOnTheSharedPrinter)
{
    const auto other = newObject();
    EXPECT_EQ(object_->newpage(), kNotPrinting);
    EXPECT_EQ(object_->endprint(), kNotPrinting);
    ASSERT_EQ(object_->startprint(), QString());
    EXPECT_EQ(object_->startprint(), kAlreadyPrinting);
    EXPECT_EQ(other->startprint(), kAlreadyPrinting);
    EXPECT_EQ(object_->endprint(), QString());
    EXPECT_EQ(object_->endprint(), kNotPrinting);
    EXPECT_EQ(other->startprint(), QString());
    EXPECT_EQ(other->endprint(), QString());
    EXPECT_EQ(target_->jobsEnded(), 2);
}

TEST_F(PrinterSetupTest, AJobLeftByAnObjectThatGoesAwayIsThrownAway)
{
    auto leaving = newObject();
    ASSERT_EQ(leaving->startprint(), QString());
    // Destroying an object that does not own the running job must not touch that job.
    object_.reset();  // not the job's owner: the job runs on
    EXPECT_EQ(target_->jobsAborted(), 0);
    leaving.reset();
    // The owner's destructor aborts its unfinished job and frees the printer, so the next object
    // can start.
    EXPECT_EQ(target_->jobsAborted(), 1);
    const auto next = newObject();
    EXPECT_EQ(next->startprint(), QString());
}

TEST_F(PrinterSetupTest, SetuppageChangesNothing)
{
    EXPECT_EQ(object_->setuppage(800, 1200), QString());
    // No paper was recorded, so setuppage never reaches the target.
    EXPECT_FALSE(target_->paper());
}

TEST_F(PrinterSetupTest, LinewriteAppendsToTheLineChannelOrSaysWhyNot)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lines.txt"));
    {
        ScopedVariable channel("TICKETPRINT_LINEFILE", path.toLocal8Bit());
        ASSERT_EQ(object_->linewrite(QStringLiteral("合计")), QString());
        ASSERT_EQ(object_->linewrite(QStringLiteral("ok")), QString());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each call appends one line ending in CR LF, in the order written, converted from the Unicode
    // text to the expected bytes.
    EXPECT_EQ(file.readAll(), QByteArray("\xBA\xCF\xBC\xC6\r\nok\r\n"));

    {
        // A null value unsets the variable, so with no channel path the call must answer an error.
        ScopedVariable channel("TICKETPRINT_LINEFILE", QByteArray());
        EXPECT_FALSE(object_->linewrite(QStringLiteral("x")).isEmpty());
    }
    {
        ScopedVariable channel("TICKETPRINT_LINEFILE", folder.filePath(QStringLiteral("no/such/dir")).toLocal8Bit());
        EXPECT_FALSE(object_->linewrite(QStringLiteral("x")).isEmpty());
    }
    {
        // Opening succeeds, but the write to a full device fails, and that failure must still
        // reach the caller.
        ScopedVariable channel("TICKETPRINT_LINEFILE", "/dev/full");
        EXPECT_FALSE(object_->linewrite(QStringLiteral("x")).isEmpty());
    }
}

TEST_F(PrinterSetupTest, PictureFailuresBecomeTheMethodsError)
{
    ASSERT_EQ(object_->startprint(), QString());
    // Port 1 on the loopback address is expected to refuse the download. The error text comes back
    // and page 0 stays empty.
    EXPECT_FALSE(object_->dg(QStringLiteral("http://127.0.0.1:1/page1.emf"), 0, 0, 0).isEmpty());
    EXPECT_TRUE(page(0).empty());
}

}  // namespace
}  // namespace ticketprint::testing
