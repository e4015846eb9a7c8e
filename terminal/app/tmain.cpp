#include "terminal/app/tmain.h"

#include "terminal/app/data_grid.h"
#include "terminal/app/object_tag.h"
#include "terminal/app/calc_edit.h"
#include "terminal/app/startup_sequence.h"
#include "terminal/app/status_panels.h"
#include "terminal/session/program_folder.h"
#include "terminal/session/prompter.h"
#include "terminal/session/regional_formats.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int kTimerInterval = 1000;
constexpr int kStatusClockPanel = 9;
// The tick at which a quantity still reading "1" is taken as entered.
constexpr int kAutoCommitTick = 5;

QTimer *namedTimer(const char *name, QObject *parent)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setInterval(kTimerInterval);
    return timer;
}

}  // namespace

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
    buildMenu();
    buildLayout();
    startTimers();
}

TMAIN::~TMAIN() = default;

void TMAIN::startTimers()
{
    Timer1 = namedTimer("Timer1", this);
    connect(Timer1, &QTimer::timeout, this, &TMAIN::Timer1Timer);
    Timer1->start();

    Timer2 = namedTimer("Timer2", this);
    setTag(*Timer2, 0);
    connect(Timer2, &QTimer::timeout, this, &TMAIN::Timer2Timer);
}

void TMAIN::useDataModule(Tdm &dm)
{
    startup_ = std::make_unique<StartupSequence>(*this, dm, prompter_);
}

void TMAIN::setSaleLines(QAbstractItemModel *model)
{
    saleshow->setSourceModel(model ? model : noSaleLines_);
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
    return prompter_.ask(QStringLiteral("确定退出系统么?"), QString(), PromptButtons::OkCancel,
                         PromptIcon::None)
        == PromptAnswer::Ok;
}

bool TMAIN::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QKeySequence pressed(
            QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())));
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
    if (tagOf(*Timer2) >= kAutoCommitTick) {
        setTag(*Timer2, 1);
        if (!itemPending())
            return;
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
    close();
}

void TMAIN::N19Click()
{
    openDocument(QUrl::fromLocalFile(fileInFolder(programFolder_, QStringLiteral("tillmax.chm"))));
}

void TMAIN::N12Click() {}
void TMAIN::N26Click() {}
void TMAIN::N7Click() {}
void TMAIN::N27Click() {}
void TMAIN::N16Click() {}
void TMAIN::N25Click() {}
void TMAIN::N22Click() {}
void TMAIN::N17Click() {}
void TMAIN::N33Click() {}
void TMAIN::N35Click() {}
void TMAIN::N8Click() {}
void TMAIN::N9Click() {}
void TMAIN::N10Click() {}
void TMAIN::N21Click() {}
void TMAIN::N6Click() {}
void TMAIN::N11Click() {}
void TMAIN::N14Click() {}
void TMAIN::N15Click() {}
void TMAIN::N23Click() {}
void TMAIN::N28Click() {}
void TMAIN::N32Click() {}
