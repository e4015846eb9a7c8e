/*
 * Wraps a QProgressDialog over the exporting window, titled like it, window-modal and without a
 * cancel button; show() moves it to the count of records written so far.
 */
#include "terminal/reports/export_progress.h"

namespace {

constexpr int kShowAfterMs = 500;

}  // namespace

ExportProgress::ExportProgress(QWidget &window, int records)
    : dialog_(QStringLiteral("正在导出数据..."), QString(), 0, records, &window)
{
    dialog_.setObjectName(QStringLiteral("ExportProgress"));
    dialog_.setWindowTitle(window.windowTitle());
    dialog_.setWindowModality(Qt::WindowModal);
    // The writer cannot stop halfway without leaving a broken file behind.
    dialog_.setCancelButton(nullptr);
    // QProgressDialog appears only when the work looks to last longer than this, so short exports
    // show nothing.
    dialog_.setMinimumDuration(kShowAfterMs);
    dialog_.setValue(0);
}

void ExportProgress::show(int recordsWritten)
{
    dialog_.setValue(recordsWritten);
}
