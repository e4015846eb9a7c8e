/*
 * Handles the main till window: the constructor sets default callbacks and builds the menu, the
 * layout and the timers. useDataModule later creates the sale entry, the dialogs and the start-up
 * sequence from the services. Menu slots wrap their work in runCommand, which passes it to
 * runStoreCommand and drops it while no services exist. Timer1 writes the clock panel every
 * second, and Timer2 counts seconds in its tag to commit a quantity left at "1". Showing the
 * window runs the start-up sequence, and closing asks the cashier first.
 */
#include "terminal/app/tmain.h"

#include "terminal/app/object_tag.h"
#include "terminal/app/startup_sequence.h"
#include "terminal/app/status_panels.h"
#include "terminal/app/tform1.h"
#include "terminal/checkout/checkout_command.h"
#include "terminal/identity/hardware_id.h"
#include "terminal/identity/tchpwd.h"
#include "terminal/identity/tlogin.h"
#include "terminal/identity/txtsd.h"
#include "terminal/members/tform2.h"
#include "terminal/members/thyk.h"
#include "terminal/printing/print_outcome.h"
#include "terminal/printing/print_settings.h"
#include "terminal/printing/print_test.h"
#include "terminal/reports/qt_save_file_chooser.h"
#include "terminal/reports/tform4.h"
#include "terminal/reports/tform42.h"
#include "terminal/returns/return_command.h"
#include "terminal/sale/held/held_commands.h"
#include "terminal/sale/pickers/tselunit.h"
#include "terminal/sale/pickers/tsrzk.h"
#include "terminal/sale/sale_entry.h"
#include "terminal/session/program_folder.h"
#include "terminal/session/prompter.h"
#include "terminal/session/regional_formats.h"
#include "terminal/session/store_command.h"
#include "terminal/shift/shift_commands.h"
#include "terminal/shift/shift_session.h"
#include "terminal/shift/shift_summary.h"
#include "terminal/shift/slips/printing_shift_slips.h"
#include "terminal/widgets/calc_edit.h"
#include "terminal/widgets/data_grid.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QUrl>

namespace {

// Both timers tick once a second, so Timer2's tag counts seconds.
constexpr int kTimerInterval = 1000;
// Status panels come in caption/value pairs; index 9 is the empty value panel after the 时间
// caption.
constexpr int kStatusClockPanel = 9;
// The tick at which a quantity still reading "1" is taken as entered.
constexpr int kAutoCommitTick = 5;

// The timer is returned stopped; the caller decides when to start it.
QTimer *namedTimer(const char *name, QObject *parent)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(kTimerInterval);
    return timer;
}

}  // namespace

// itemPending and enterQuantity start as do-nothing callbacks; useDataModule replaces them with
// calls into the sale entry.
TMAIN::TMAIN(QString programFolder, const Clock &localClock, Prompter &prompter, QWidget *parent)
    : QMainWindow(parent)
    , endProgram([] {
        // exit, not quit: quit would ask every window to close, and this one asks first.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    })
    , openDocument([](const QUrl &url) { QDesktopServices::openUrl(url); })
    , itemPending([] { return false; })
    , enterQuantity([] {})
    , programFolder_(std::move(programFolder))
    , localClock_(localClock)
    , prompter_(prompter)
{
    // The menu must come first: buildLayout reads MainMenu1's size hint, and eventFilter searches
    // its actions.
    buildMenu();
    buildLayout();
    startTimers();
}

TMAIN::~TMAIN() = default;

void TMAIN::startTimers()
{
    // Timer1 runs from construction on. Timer2 is left stopped with a count of 0.
    Timer1 = namedTimer("Timer1", this);
    connect(Timer1, &QTimer::timeout, this, &TMAIN::Timer1Timer);
    Timer1->start();

    Timer2 = namedTimer("Timer2", this);
    setTag(*Timer2, 0);
    connect(Timer2, &QTimer::timeout, this, &TMAIN::Timer2Timer);
}

// The order matters. services_ is set first because shiftSession reads it. The three pickers must
// exist before SaleEntry takes references to them. SaleEntry must exist before TLogin, and slips_
// before startup_, since shiftSession() dereferences slips_.
void TMAIN::useDataModule(const TerminalServices &services)
{
    services_.emplace(services);
    Tdm &dm = services.dm;
    srzk_ = new Tsrzk(dm, context, this);
    SelUnit_ = new TSelUnit(dm, this);
    hyk_ = new Thyk(dm, prompter_, this);
    saleEntry_ = std::make_unique<SaleEntry>(
        programFolder_, *this,
        SaleEntryServices{dm, context, prompter_, localClock_, *srzk_, *SelUnit_, *hyk_});
    itemPending = [this] { return saleEntry_->itemPending(); };
    // This goes through runCommand, as Enter in the quantity entry does, so a refused statement is
    // reported the same way.
    enterQuantity = [this] { runCommand([this] { saleEntry_->AddSaleLine(); }); };

    Login_ = new TLogin(dm, context, services.disk, prompter_, *saleEntry_, this);
    xtsd_ = new Txtsd(context, prompter_, this);
    CHPWD_ = new TCHPWD(dm, context, prompter_, this);
    slips_ = std::make_unique<PrintingShiftSlips>(dm, context, prompter_, localClock_,
                                                  services.printDevices);

    startup_ = std::make_unique<StartupSequence>(*this, shiftSession(), *Login_, *saleEntry_,
                                                 services.disk);
    const DiskIdentify &disk = services.disk;
    // The hardware id is read anew from the disk identifier each time the sequence calls this.
    startup_->readHardwareId = [&disk] { return ReadHardwareId(disk); };
}

// A fresh value on each call; valid only after useDataModule, since it dereferences services_ and
// slips_.
ShiftSession TMAIN::shiftSession()
{
    return ShiftSession{services_->dm, context, prompter_, localClock_, *slips_};
}

// The five callbacks let shift commands check and close the sale lines, read the sale number, hide
// the window and rerun FormShow, without holding the window itself.
MainWindowHooks TMAIN::windowHooks()
{
    return MainWindowHooks{
        [this] { return saleEntry_->hasLines(); },
        [this] { return saleEntry_->state().saleNumber; },
        [this] { saleEntry_->closeLines(); },
        [this] { hide(); },
        [this] { FormShow(); },
    };
}

void TMAIN::runCommand(const std::function<void()> &command)
{
    // A command issued before useDataModule is dropped silently.
    if (services_)
        runStoreCommand(services_->dm, prompter_, command);
}

void TMAIN::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Restoring from the task bar is not a new show.
    if (!event->spontaneous())
        FormShow();
}

void TMAIN::FormShow()
{
    // startup_ is null until useDataModule, so a show before that does nothing.
    if (startup_)
        startup_->run();
}

void TMAIN::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

bool TMAIN::FormCloseQuery()
{
    // Only Ok lets the window close; Cancel or any other answer keeps the program running.
    return prompter_.ask(QStringLiteral("确定退出系统么?"), QString(), PromptButtons::OkCancel,
                         PromptIcon::None)
        == PromptAnswer::Ok;
}

bool TMAIN::eventFilter(QObject *watched, QEvent *event)
{
    // Keys are routed only once the sale entry exists. A true result consumes the key, so the
    // watched widget never sees it.
    if (event->type() == QEvent::KeyPress && saleEntry_) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (watched == Edit1)
            return Edit1KeyDown(key);
        if (watched == RxCalcEdit1)
            return RxCalcEdit1KeyDown(key);
        if (watched == saleshow)
            return saleshowKeyDown(key);
    }
    // A line edit claims keys such as Delete through ShortcutOverride. Swallowing the event leaves
    // it unaccepted, so the matching menu action's shortcut fires instead.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The keypad modifier is dropped, so a key from the numeric keypad matches a shortcut set
        // for the same key on the main block.
        const QKeySequence pressed(
            QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
        // findChildren searches recursively, so actions inside every submenu of the bar are
        // compared too.
        for (const QAction *action : MainMenu1->findChildren<QAction *>()) {
            if (!action->shortcut().isEmpty() && action->shortcut() == pressed)
                return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMAIN::Timer1Timer()
{
    StatusBar1->setPanelText(kStatusClockPanel, localClock_.now().toString(kDateTimeFormat));
}

void TMAIN::Timer2Timer()
{
    // A tag of 0 means not counting. Once the tag is 1, each tick adds one, and at 5 the count
    // goes back to 1 and a commit is tried. From 1, the first check comes on the fourth tick.
    // Example: ticks take 1 to 2, 3, 4 and 5; the check then resets to 1 and, unless the line was
    // posted, increments to 2 again.
    if (tagOf(*Timer2) >= kAutoCommitTick) {
        setTag(*Timer2, 1);
        // Returning here leaves the tag at 1 without the increment below, so the next check comes
        // five ticks later rather than four.
        if (!itemPending())
            return;
        // Only the untouched default quantity is committed automatically; any other typed amount
        // waits for Enter.
        if (RxCalcEdit1->text() == QLatin1String("1"))
            enterQuantity();
    }
    // Read afresh: posting the line stops the count at 0.
    const int counter = tagOf(*Timer2);
    if (counter >= 1)
        setTag(*Timer2, counter + 1);
}

void TMAIN::N2Click()
{
    // close() goes through closeEvent, so the cashier is still asked to confirm.
    close();
}

void TMAIN::N19Click()
{
    // The help file is looked up in the program folder; whether the desktop manages to open it is
    // not checked.
    openDocument(QUrl::fromLocalFile(fileInFolder(programFolder_, QStringLiteral("tillmax.chm"))));
}

void TMAIN::N12Click()
{
    runCommand([this] { HandoverCommand(services_->dm, prompter_, windowHooks()); });
}

void TMAIN::N26Click()
{
    runCommand([this] {
        ShiftSession session = shiftSession();
        ShiftCloseCommand(session, windowHooks());
    });
}

void TMAIN::N7Click()
{
    runCommand([this] { ChangeOperatorPassword(*CHPWD_); });
}

void TMAIN::N27Click()
{
    runCommand([this] { LockTerminal(*xtsd_, *this, FLocked); });
}

void TMAIN::N16Click()
{
    runCommand([this] { ShowMemberRegistration(services_->dm, prompter_, localClock_, this); });
}
// Insert triggers this same action, so both paths flip the mark first; the switch changes only
// when it disagrees with the mark.
void TMAIN::N25Click()
{
    // The menu item has already flipped its own check mark.
    if (printSwitch.on() != N25->isChecked())
        printSwitch.N25Click();
}

void TMAIN::N22Click()
{
    runCommand([this] {
        showPrintFailure(prompter_, PrintTestPage(services_->printDevices,
                                                  PrintSettings::of(context, programFolder_),
                                                  localClock_));
    });
}

void TMAIN::N17Click()
{
    runCommand([this] { ShowShiftSummary(services_->dm, context, prompter_); });
}

void TMAIN::N33Click()
{
    runCommand([this] {
        // The save dialog lives only for the length of this command.
        QtSaveFileChooser saveDialog;
        ShowSalesDetail(ReportServices{services_->dm, context, prompter_, localClock_, saveDialog},
                        *this);
    });
}

void TMAIN::N35Click()
{
    runCommand([this] {
        QtSaveFileChooser saveDialog;
        ShowSalesSummary(ReportServices{services_->dm, context, prompter_, localClock_, saveDialog},
                         *this);
    });
}

void TMAIN::N8Click()
{
    runCommand([this] { HoldCommand(*saleEntry_, services_->dm, prompter_); });
}

void TMAIN::N9Click()
{
    runCommand([this] { TakeBackCommand(*saleEntry_, services_->dm, prompter_, context, this); });
}

void TMAIN::N10Click()
{
    runCommand([this] { saleEntry_->switchPriceMode(); });
}

void TMAIN::N21Click()
{
    // The item has flipped its own mark; the mark is the member command's to set.
    N21->setChecked(!N21->isChecked());
    runCommand([this] { saleEntry_->memberCommand(); });
}

void TMAIN::N6Click()
{
    runCommand([this] {
        // The return window gets a callback that opens the help dialog modally over whatever
        // parent it passes.
        ReturnCommand(*saleEntry_,
                      ReturnServices{services_->dm, context, prompter_, services_->printDevices,
                                     localClock_,
                                     [](QWidget *parent) {
                                         TForm1 help(parent);
                                         // exec blocks until the cashier closes the dialog, and
                                         // the dialog is destroyed when the callback returns.
                                         help.exec();
                                     }},
                      this);
    });
}

void TMAIN::N11Click()
{
    runCommand([this] { saleEntry_->deleteCurrentLine(); });
}

void TMAIN::N14Click()
{
    runCommand([this] { saleEntry_->cancelSale(); });
}

void TMAIN::N15Click()
{
    runCommand([this] {
        CheckoutCommand(*saleEntry_,
                        CheckoutServices{services_->dm, context, prompter_,
                                         services_->printDevices, localClock_, printSwitch},
                        this);
    });
}

void TMAIN::N23Click()
{
    runCommand([this] { saleEntry_->toggleEntryMode(); });
}

void TMAIN::N28Click()
{
    runCommand([this] { saleEntry_->giveCurrentLineAway(); });
}

void TMAIN::N32Click()
{
    runCommand([this] { saleEntry_->chargeInternalPrice(); });
}
