/*
 * Provides one process-wide message box. In a widget application it shows a modal box with an OK
 * button; otherwise it writes "caption: text" to standard error.
 */
#include "printclient/common/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace printclient {

namespace {

class DesktopMessageBox final : public MessageBox {
public:
    void show(const QString &text, const QString &caption) override
    {
        // qobject_cast gives null for a core or GUI-only application, which has no widgets.
        if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
            box.exec();
            return;
        }
        std::fprintf(stderr, "%s: %s\n", caption.toLocal8Bit().constData(),
                     text.toLocal8Bit().constData());
    }
};

}  // namespace

MessageBox &desktopMessageBox()
{
    static DesktopMessageBox box;
    return box;
}

}  // namespace printclient
