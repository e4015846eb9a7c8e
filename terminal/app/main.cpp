#include "terminal/app/fonts/program_fonts.h"
#include "common/text/framework_translations.h"
#include "terminal/app/tmain.h"
#include "terminal/identity/disk_identify.h"
#include "terminal/printing/system_print_devices.h"
#include "terminal/session/clock.h"
#include "terminal/session/instance_lock.h"
#include "terminal/session/program_folder.h"
#include "terminal/session/qt_prompter.h"
#include "terminal/session/tdm.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWindow>

#include <optional>

namespace {

// Long enough for any desktop to map a window; a desktop that never does still gets a login.
constexpr int kExposeWaitMs = 3000;

// Waits until the desktop has put the window on screen; it paints itself as it is exposed.
void waitUntilExposed(const QWidget &window)
{
    const QWindow *handle = window.windowHandle();
    const QDeadlineTimer deadline(kExposeWaitMs);
    while (handle && !handle->isExposed() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents
                                            | QEventLoop::WaitForMoreEvents);
}

// A modal window that closes hands the keys back to the window it stood over. The desktop
// does not always: it may offer them to that window just as it closes too, and then leave the
// program with no active window until the cashier clicks.
class KeysBackToOwner final : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched->isWidgetType()) {
            const auto *window = static_cast<const QWidget *>(watched);
            QWidget *owner = window->parentWidget();
            if (window->isWindow() && window->isModal() && owner && owner->isVisible())
                owner->window()->activateWindow();
        }
        return false;
    }
};

}  // namespace

int main(int argc, char *argv[])
{
    useProgramFontRules();
    QApplication app(argc, argv);
    loadFrameworkTranslations(app);
    useDesktopFont(app);
    QApplication::setApplicationName(QStringLiteral("tillfront"));

    const QString folder = programFolder();
    QtPrompter prompter;
    const InstanceLock lock(folder);
    if (!lock.held()) {
        prompter.show(kAlreadyRunningMessage);
        return 1;
    }
    const SystemClock localClock;
    const SystemClock serverClock;
    const LinuxDiskIdentify disk(folder);
    SystemPrintDevices printDevices(folder);
    // Declared first so that it outlives the windows whose queries run on its connection.
    std::optional<Tdm> dm;

    TMAIN MAIN(folder, localClock, prompter);
    dm.emplace(folder, serverClock);
    prompter.setParent(&MAIN);
    KeysBackToOwner keysBack;
    app.installEventFilter(&keysBack);

    // The login and the float prompt open over the drawn window, not over an empty screen: the
    // window is on screen before the data module is in use, and the start-up sequence runs then.
    MAIN.showMaximized();
    MAIN.useDataModule(TerminalServices{*dm, disk, printDevices});
    waitUntilExposed(MAIN);
    MAIN.FormShow();
    return QApplication::exec();
}
