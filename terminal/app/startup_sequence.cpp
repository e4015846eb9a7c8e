#include "terminal/app/startup_sequence.h"

#include "terminal/app/status_panels.h"
#include "terminal/app/tmain.h"
#include "terminal/identity/enrolment.h"
#include "terminal/identity/tlogin.h"
#include "terminal/session/database_error.h"
#include "terminal/session/prompter.h"
#include "terminal/session/tdm.h"
#include "terminal/shift/close_shift.h"
#include "terminal/shift/shift_session.h"
#include "terminal/shift/start_shift.h"

#include <QScopeGuard>

StartupSequence::StartupSequence(TMAIN &main, Tdm &dm, Prompter &prompter)
    : readHardwareId([] { return QString(); })
    , main_(main)
    , dm_(dm)
    , prompter_(prompter)
{
}

bool StartupSequence::run()
{
    // Showing the window at the end of the sequence must not start it again.
    if (main_.FLocked || running_)
        return false;
    running_ = true;
    const auto done = qScopeGuard([this] { running_ = false; });

    try {
        if (!runSteps())
            return false;
    } catch (const DatabaseError &error) {
        return endProgram(error.message);
    }
    if (!main_.isVisible())
        main_.show();
    return true;
}

bool StartupSequence::runSteps()
{
    TerminalContext &context = main_.context;
    context.hardid = readHardwareId();

    if (!dm_.OpenDatabase(context)) {
        const QString &unreadable = dm_.settingsError();
        return endProgram(unreadable.isEmpty() ? kNoConnectionMessage : unreadable);
    }
    main_.setWindowTitle(dm_.caption());

    if (!EnrolTerminal(dm_, context, main_.disk(), prompter_))
        return endProgram(UnregisteredTerminalMessage(context.hardid));
    main_.StatusBar1->setPanelText(1, context.macid);
    if (!logIn() || !settleShift())
        return false;
    LoadTerminalContext(dm_, context);
    return prepareWindow();
}

void StartupSequence::loginEndsProgram()
{
    loginEndedProgram_ = true;
}

bool StartupSequence::logIn()
{
    loginEndedProgram_ = false;
    while (!RunLogin(*main_.login())) {
        if (loginEndedProgram_)
            return false;
        prompter_.show(kLoginFailedMessage);
    }
    return true;
}

bool StartupSequence::settleShift()
{
    ShiftSession session = main_.shiftSession();
    for (;;) {
        const int started = StartShift(session);
        if (started == kShiftReady)
            return true;
        if (started == kEarlierShiftOpen && CloseShift(session) == 0)
            continue;
        return endProgram(kNoBusinessMessage);
    }
}

bool StartupSequence::prepareWindow()
{
    if (const std::optional<QString> error = main_.startNewSale())
        return endProgram(*error);
    main_.sale.member = MemberState();
    main_.resetMemberLabels();
    main_.sale.multiItem = false;

    const TerminalContext &context = main_.context;
    StatusPanels &panels = *main_.StatusBar1;
    panels.setPanelText(13, QStringLiteral("单件"));
    panels.setPanelText(11, QStringLiteral("普通"));
    panels.setPanelText(7, context.posid);
    panels.setPanelText(1, context.macid);
    panels.setPanelText(5, context.workid);
    panels.setPanelText(3, context.operatorName);
    panels.setPanelText(15, context.hardid);
    return true;
}

bool StartupSequence::endProgram(const QString &message)
{
    prompter_.show(message);
    main_.endProgram();
    return false;
}
