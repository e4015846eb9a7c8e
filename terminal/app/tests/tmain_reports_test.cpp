/*
 * Opens the two sales windows from their menu commands. Each must come up as a modal dialog
 * parented to the main window and list only this terminal's shift, and after it closes no such
 * dialog may remain and no prompt may have been shown. The fixture puts the window on an empty
 * store and inserts work ids for two terminals, so the shift list has one entry to keep and one to
 * leave out.
 */
#include "terminal/app/tests/main_window_fixture.h"
#include "terminal/identity/testing/fixed_disk_identify.h"
#include "terminal/printing/testing/recording_print_devices.h"
#include "terminal/schema/testing/empty_store.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QSqlQuery>
#include <QTimer>

namespace {

// The sales windows open from the main window's menu, over it, and are gone once closed.
class TMainReportsTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The store is opened in the fixture's folder with its clock before the window is given
        // its services.
        dm = openEmptyStore(folder.path(), clock);
        main->useDataModule(TerminalServices{*dm, disk, printDevices});
        main->context.macid = "M01";
        main->context.posid = "01";
        QSqlQuery(dm->UniConnection1())
            .exec("insert into m_workid (macid, workid) values ('M01', '01'), ('M02', '02')");
    }

    void TearDown() override
    {
        // Destroys the window before the store, the reverse of the order in which they were set
        // up.
        main.reset();
        dm.reset();
    }

    FixedDiskIdentify disk;
    RecordingPrintDevices printDevices;
    std::unique_ptr<Tdm> dm;
};

TEST_F(TMainReportsTest, MenuOpensEachWindowModallyOverTheMainWindow)
{
    const struct {
        // A pointer to member lets one loop trigger N33 and then N35 on the fixture's window.
        QAction *TMAIN::*action;
        const char *windowClass;
    } commands[] = {{&TMAIN::N33, "TForm4"}, {&TMAIN::N35, "TForm42"}};
    for (const auto &c : commands) {
        QString opened;
        QWidget *owner = nullptr;
        QStringList shifts;
        // Gone with this pass, should the window not open and the timer not fire in it.
        QObject pass;
        // The modal window blocks trigger(), so this zero-delay timer fires inside the window's
        // own event loop. It records the window's class, its parent and its combo items, then
        // rejects it.
        QTimer::singleShot(0, &pass, [&] {
            auto *window = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!window)
                return;
            opened = QString::fromLatin1(window->metaObject()->className());
            owner = window->parentWidget();
            const auto *list = window->findChild<QComboBox *>("ComboBox1");
            // A missing combo leaves shifts empty, so the check below fails instead of crashing.
            for (int i = 0; list && i < list->count(); ++i)
                shifts << list->itemText(i);
            window->reject();
        });
        ((*main).*c.action)->trigger();

        EXPECT_EQ(opened, c.windowClass);
        EXPECT_EQ(owner, main.get());
        EXPECT_EQ(shifts, QStringList{"01"});
        // A dialog of that class still among the children after reject means it was not deleted on
        // close.
        for (const QDialog *left : main->findChildren<QDialog *>())
            EXPECT_FALSE(left->inherits(c.windowClass));
        EXPECT_TRUE(prompter.shown.empty()) << prompter.texts().join('|').toStdString();
    }
}

}  // namespace
