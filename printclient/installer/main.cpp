/*
 * Runs the installer dialog with the executable's own folder, where packaging reads and writes,
 * and with desktop message boxes for its reports.
 */
#include "common/text/framework_translations.h"
#include "printclient/common/message_box.h"
#include "printclient/installer/tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    loadFrameworkTranslations(application);
    TForm1 form(QCoreApplication::applicationDirPath(), printclient::desktopMessageBox());
    form.show();
    return application.exec();
}
