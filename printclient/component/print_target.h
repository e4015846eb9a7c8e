#pragma once

#include <QPageLayout>
#include <QString>
#include <QtGlobal>

class QPainter;

namespace ticketprint {

// The printer behind the component: a job of pages drawn through one painter, and the paper
// settings that the next job prints on. Answers an empty text on success, else the printer's
// error message. Whether a job is running is the shared printer's business, not the target's.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;

    virtual QString beginJob() = 0;
    virtual QString newPage() = 0;
    virtual QString endJob() = 0;
    // Throws the unfinished job away.
    virtual void abortJob() = 0;
    // Null outside a job.
    virtual QPainter *painter() = 0;

    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;

    // Custom paper of the given size (0.1 mm, the size as the paper goes through the printer),
    // one copy; the printer's error when there is no printer to set up.
    virtual QString setCustomPaper(QPageLayout::Orientation orientation, qint64 widthTenthsMm,
                                   qint64 heightTenthsMm) = 0;
};

}  // namespace ticketprint
