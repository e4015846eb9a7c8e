/*
 * Backs each page of a job with a new recording device of 20 by 20 inches at the target's
 * resolution, drawn on through a painter the target owns. Ending or aborting drops the painter and
 * counts the job. The recorded pages stay until the next job begins.
 */
#include "printclient/component/testing/recording_target.h"

namespace ticketprint::testing {

namespace {

constexpr int kPageInches = 20;

}  // namespace

void RecordingTarget::startPage()
{
    pages_.push_back(std::make_unique<RecordingDevice>(
        QSize(dpiX_ * kPageInches, dpiY_ * kPageInches), dpiX_, dpiY_));
    painter_ = std::make_unique<QPainter>(pages_.back().get());
}

QString RecordingTarget::beginJob()
{
    pages_.clear();
    startPage();
    return {};
}

QString RecordingTarget::newPage()
{
    // The old page's painter is ended before the next page gets its own.
    painter_->end();
    startPage();
    return {};
}

QString RecordingTarget::endJob()
{
    painter_.reset();
    ++jobsEnded_;
    return {};
}

void RecordingTarget::abortJob()
{
    painter_.reset();
    ++jobsAborted_;
}

QString RecordingTarget::setCustomPaper(QPageLayout::Orientation orientation, qint64 widthTenthsMm,
                                        qint64 heightTenthsMm)
{
    paper_ = Paper{orientation, widthTenthsMm, heightTenthsMm, 1};
    return {};
}

}  // namespace ticketprint::testing
