#pragma once

#include <QProgressDialog>

// The progress of a long export over its window. It appears only once the export has run for
// a while, and from then on keeps the screen answering while it blocks the window's input, so
// nothing can start a second export or close the window under the first.
class ExportProgress {
public:
    ExportProgress(QWidget &window, int records);
    void show(int recordsWritten);

private:
    QProgressDialog dialog_;
};
