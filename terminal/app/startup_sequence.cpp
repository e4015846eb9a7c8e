/*
 * Runs the start-up steps in order: hardware id, connection, enrolment, login, shift, context
 * load, a new sale and the status panels. It stops at the first step that fails. A failing step
 * ends through endProgram, which shows the message, asks the view to close and returns false, so
 * callers just pass that value up. run() refuses re-entry and turns a DatabaseError thrown in any
 * step into a rollback and a program end.
 */
#include "terminal/app/startup_sequence.h"

#include "terminal/app/startup_view.h"
#include "terminal/identity/enrolment.h"
#include "terminal/identity/tlogin.h"
#include "terminal/sale/sale_entry.h"
#include "terminal/session/database_error.h"
#include "terminal/session/prompter.h"
#include "terminal/session/tdm.h"
#include "terminal/shift/close_shift.h"
#include "terminal/shift/start_shift.h"

#include <QScopeGuard>

// Until readHardwareId is replaced, the hardware id is empty.
StartupSequence::StartupSequence(StartupView &view, ShiftSession session, TLogin &login,
                                 SaleEntry &sale, const DiskIdentify &disk)
    : readHardwareId([] { return QString(); })
    , view_(view)
    , session_(session)
    , login_(login)
    , sale_(sale)
    , disk_(disk)
{
}

bool StartupSequence::run()
{
    // Showing the window at the end of the sequence must not start it again.
    if (view_.locked() || running_)
        return false;
    running_ = true;
    // The guard clears running_ on every exit, a thrown exception included, so a later run can
    // start.
    const auto done = qScopeGuard([this] { running_ = false; });

    try {
        if (!runSteps())
            return false;
    } catch (const DatabaseError &error) {
        // Any transaction the failed step left open is rolled back before the program ends.
        session_.dm.UniTransaction1().RollbackIfActive();
        return endProgram(error.message);
    }
    if (!view_.windowShown())
        view_.showWindow();
    return true;
}

bool StartupSequence::runSteps()
{
    Tdm &dm = session_.dm;
    TerminalContext &context = session_.context;
    // Read before anything else, because the unregistered-terminal message and status panel 15
    // both use it.
    context.hardid = readHardwareId();

    const bool open = dm.OpenDatabase(context);
    // Composed from the settings before the connection is tried: it stands over a refusal too.
    if (!dm.caption().isEmpty())
        view_.showCaption(dm.caption());
    if (!open)
        return endProgram(dm.openFailure());

    if (!EnrolTerminal(dm, context, disk_, session_.prompter))
        return endProgram(UnregisteredTerminalMessage(context.hardid));
    view_.showStatusPanel(1, context.macid);
    if (!logIn() || !settleShift())
        return false;
    LoadTerminalContext(dm, context);
    return prepareWindow();
}

bool StartupSequence::logIn()
{
    // A failed login is retried after a message until it succeeds or login_ reports a program end,
    // whose text is shown as the program closes.
    while (!RunLogin(login_)) {
        if (const std::optional<QString> &ending = login_.programEnd())
            return endProgram(*ending);
        session_.prompter.show(kLoginFailedMessage);
    }
    return true;
}

bool StartupSequence::settleShift()
{
    for (;;) {
        const int started = StartShift(session_);
        if (started == kShiftReady)
            return true;
        // When an earlier shift is still open and closing it returns 0, the start is tried again.
        // Any other result ends the program.
        if (started == kEarlierShiftOpen && CloseShift(session_) == 0)
            continue;
        return endProgram(kNoBusinessMessage);
    }
}

bool StartupSequence::prepareWindow()
{
    if (const std::optional<QString> error = sale_.startNewSale())
        return endProgram(*error);
    sale_.resetMemberAndEntryMode();

    const TerminalContext &context = session_.context;
    // Panel 1 is written again here, after LoadTerminalContext, along with the other panels.
    view_.showStatusPanel(7, context.posid);
    view_.showStatusPanel(1, context.macid);
    view_.showStatusPanel(5, context.workid);
    view_.showStatusPanel(3, context.operatorName);
    view_.showStatusPanel(15, context.hardid);
    return true;
}

// Always returns false, so each step can return its result directly.
bool StartupSequence::endProgram(const QString &message)
{
    session_.prompter.show(message);
    view_.closeProgram();
    return false;
}
