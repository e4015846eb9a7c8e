/*
 * Runs a modal save dialog parented to the window with the proposed name preselected, and returns
 * the first chosen path.
 */
#include "terminal/reports/qt_save_file_chooser.h"

#include <QFileDialog>

std::optional<QString> QtSaveFileChooser::chooseSaveFile(QWidget &window,
                                                         const QString &proposedName)
{
    QFileDialog SaveDialog1(&window);
    SaveDialog1.setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1.setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1.setFileMode(QFileDialog::AnyFile);
    SaveDialog1.setNameFilter(QStringLiteral("*.xls (*.xls)"));
    SaveDialog1.setDefaultSuffix(QStringLiteral("xls"));
    SaveDialog1.selectFile(proposedName);
    // Cancel, or acceptance with no file selected, gives no path.
    if (SaveDialog1.exec() != QDialog::Accepted || SaveDialog1.selectedFiles().isEmpty())
        return std::nullopt;
    return SaveDialog1.selectedFiles().constFirst();
}
