/*
 * Declares a print target for tests that drives no printer. Its pages are recording devices owned
 * by the target. Counters of ended and aborted jobs and the last custom paper let tests check how
 * the shared printer drove it.
 */
#pragma once

#include "printclient/component/print_target.h"
#include "printclient/component/testing/recording_device.h"

#include <QPainter>

#include <memory>
#include <vector>

namespace ticketprint::testing {

// A printer whose pages are recording devices: what each page got, and the paper settings
// last made, stay readable after the job.
class RecordingTarget final : public PrintTarget {
public:
    struct Paper {
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        qint64 widthTenthsMm = 0;
        qint64 heightTenthsMm = 0;
        // setCustomPaper always stores 1, so 0 appears only in a default-built Paper.
        int copies = 0;
        friend bool operator==(const Paper &, const Paper &) = default;
    };

    RecordingTarget(int dpiX, int dpiY) : dpiX_(dpiX), dpiY_(dpiY) {}

    QString beginJob() override;
    QString newPage() override;
    QString endJob() override;
    void abortJob() override;
    // Null before the first job and after endJob or abortJob, as the PrintTarget contract requires
    // outside a job.
    QPainter *painter() override { return painter_ ? painter_.get() : nullptr; }
    int dpiX() const override { return dpiX_; }
    int dpiY() const override { return dpiY_; }
    QString setCustomPaper(QPageLayout::Orientation orientation, qint64 widthTenthsMm,
                           qint64 heightTenthsMm) override;

    const std::vector<std::unique_ptr<RecordingDevice>> &pages() const { return pages_; }
    int jobsEnded() const { return jobsEnded_; }
    int jobsAborted() const { return jobsAborted_; }
    // Unset until a custom paper was set.
    const std::optional<Paper> &paper() const { return paper_; }

private:
    void startPage();

    int dpiX_;
    int dpiY_;
    // Kept past endJob so tests can read the pages afterwards; beginJob clears them.
    std::vector<std::unique_ptr<RecordingDevice>> pages_;
    std::unique_ptr<QPainter> painter_;
    int jobsEnded_ = 0;
    int jobsAborted_ = 0;
    // Recorded even outside a job, since setCustomPaper never checks for one.
    std::optional<Paper> paper_;
};

}  // namespace ticketprint::testing
