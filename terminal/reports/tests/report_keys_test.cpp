/*
 * Checks the keyboard behaviour of both sales windows against one table of cases: which keys
 * leave, which button closes, and the Tab order. Each WindowCase names the window, a factory that
 * builds it from the fixture's services, its expected Tab order and the export buttons that keep
 * it open.
 */
#include "terminal/reports/tests/report_fixture.h"
#include "terminal/reports/tform4.h"
#include "terminal/reports/tform42.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QTest>

#include <functional>

namespace {

struct WindowCase {
    const char *name;
    std::function<std::unique_ptr<QDialog>(const ReportServices &)> make;
    QStringList tabOrder;
    QStringList exportButtons;
};

const WindowCase kWindows[] = {
    {"TForm4",
     [](const ReportServices &s) { return std::make_unique<TForm4>(s); },
     {"DateTimePicker1", "Button1", "Button3", "DBGrid1", "ComboBox1", "Button2"},
     {"Button2"}},
    {"TForm42",
     [](const ReportServices &s) { return std::make_unique<TForm42>(s); },
     {"DateTimePicker1", "Button1", "Button2", "DBGrid1", "ComboBox1", "DBGrid2", "Button3",
      "Button4"},
     {"Button3", "Button4"}},
};

using ReportKeysTest = ReportTest;

// Keys go where the focus goes: into the entry of the date picker.
QWidget *keyTarget(QWidget *widget)
{
    return widget->focusProxy() ? widget->focusProxy() : widget;
}

TEST_F(ReportKeysTest, EscapeAndF4LeaveFromEverywhereButAnExportButton)
{
    for (const WindowCase &w : kWindows) {
        // The extra empty name stands for the window itself, with no child focused.
        for (const QString &name : w.tabOrder + QStringList{QString()}) {
            for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_F4}) {
                SCOPED_TRACE(std::string(w.name) + " " + name.toStdString() + " "
                             + QKeySequence(key).toString().toStdString());
                // A fresh window for each key and target, since a key that leaves hides the window
                // it was sent to.
                const auto form = w.make(services());
                form->show();
                QWidget *target = name.isEmpty() ? form.get() : form->findChild<QWidget *>(name);
                ASSERT_NE(target, nullptr);
                QTest::keyClick(keyTarget(target), key);
                // On an export button neither key leaves; everywhere else the window hides with a
                // Rejected result.
                const bool stays = w.exportButtons.contains(name);
                EXPECT_EQ(form->isVisible(), stays);
                if (!stays) {
                    EXPECT_EQ(form->result(), QDialog::Rejected);
                }
            }
        }
    }
}

TEST_F(ReportKeysTest, CloseButtonCloses)
{
    for (const WindowCase &w : kWindows) {
        const auto form = w.make(services());
        form->show();
        const char *close = std::string(w.name) == "TForm4" ? "Button3" : "Button2";
        auto *button = form->findChild<QAbstractButton *>(close);
        // The & makes C the button's mnemonic.
        EXPECT_EQ(button->text(), "关闭&C");
        button->click();
        EXPECT_FALSE(form->isVisible()) << w.name;
    }
}

TEST_F(ReportKeysTest, TabOrder)
{
    for (const WindowCase &w : kWindows) {
        const auto form = w.make(services());
        form->show();
        // The walk starts and ends at the date picker, going once around the focus chain.
        QWidget *first = form->findChild<QWidget *>("DateTimePicker1");
        QStringList order;
        QWidget *at = first;
        do {
            // Unlisted widgets such as the picker's inner entry, widgets without Tab focus, and
            // repeats are skipped, so only the order of the listed widgets is compared.
            if (w.tabOrder.contains(at->objectName()) && !order.contains(at->objectName())
                && (at->focusPolicy() & Qt::TabFocus))
                order << at->objectName();
            at = at->nextInFocusChain();
        } while (at != first);
        EXPECT_EQ(order, w.tabOrder) << w.name;
    }
}

}  // namespace
