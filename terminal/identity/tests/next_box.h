#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

// Waits for the next real message box, notes the window it stands over, its title and text,
// and answers it with its first button, as a cashier pressing Enter would.
class NextBox : public QObject {
public:
    NextBox() { watch(); }

    bool seen = false;
    QPointer<QWidget> owner;
    QString title;
    QString text;

private:
    // Two seconds of looking at most, so a box that never comes fails the test, not the run.
    static constexpr int kLooks = 200;

    void watch()
    {
        QTimer::singleShot(10, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                if (++looks_ < kLooks)
                    watch();
                return;
            }
            seen = true;
            owner = box->parentWidget();
            title = box->windowTitle();
            text = box->text();
            box->buttons().constFirst()->click();
        });
    }

    int looks_ = 0;
};
