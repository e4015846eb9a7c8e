/*
 * Drives the workstation's default printer through Qt. printer() looks the printer up on first use
 * and keeps it for the object's life. beginJob opens a QPainter on it, newPage and endJob advance
 * and finish the job, and abortJob cancels a job in progress. Each step answers an empty string on
 * success or a message text on failure. Because the printer outlives its jobs, paper set by
 * setCustomPaper and the resolution read through it stay in force for later jobs.
 */
#include "printclient/component/default_printer_target.h"

#include "printclient/component/printer_messages.h"

#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace ticketprint {

DefaultPrinterTarget::DefaultPrinterTarget() = default;

DefaultPrinterTarget::~DefaultPrinterTarget()
{
    // Destroying the target mid-job cancels the job instead of leaving the painter open.
    abortJob();
}

QPrinter *DefaultPrinterTarget::printer(QString *error) const
{
    if (printer_)
        return printer_.get();
    // Fonts and printer plugins live in the graphical application; without one Qt would abort.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (error)
            *error = kNoGraphicalHost;
        return nullptr;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        if (error)
            *error = kNoDefaultPrinter;
        return nullptr;
    }
    // Kept in the mutable member, so later calls, const ones included, return this printer without
    // looking up the default again.
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    return printer_.get();
}

QString DefaultPrinterTarget::beginJob()
{
    QString error;
    QPrinter *device = printer(&error);
    if (!device)
        return error;
    auto painter = std::make_unique<QPainter>();
    // On failure painter_ stays empty, so endJob and abortJob see no job.
    if (!painter->begin(device))
        return kJobRefused;
    painter_ = std::move(painter);
    return {};
}

QString DefaultPrinterTarget::newPage()
{
    return printer_ && printer_->newPage() ? QString() : kPageRefused;
}

QString DefaultPrinterTarget::endJob()
{
    // Without a started job this answers kJobFailed; painter_ is cleared either way, so the next
    // beginJob starts afresh.
    const bool ended = painter_ && painter_->end();
    painter_.reset();
    return ended ? QString() : kJobFailed;
}

void DefaultPrinterTarget::abortJob()
{
    if (!painter_)
        return;
    // painter_ is set only after printer() succeeded, so printer_ is present here.
    printer_->abort();
    painter_->end();
    painter_.reset();
}

QPainter *DefaultPrinterTarget::painter()
{
    return painter_.get();
}

int DefaultPrinterTarget::dpiX() const
{
    const QPrinter *device = printer(nullptr);
    // 0 when no printer can be had, the same as for dpiY.
    return device ? device->logicalDpiX() : 0;
}

int DefaultPrinterTarget::dpiY() const
{
    const QPrinter *device = printer(nullptr);
    return device ? device->logicalDpiY() : 0;
}

QString DefaultPrinterTarget::setCustomPaper(QPageLayout::Orientation orientation,
                                             qint64 widthTenthsMm, qint64 heightTenthsMm)
{
    QString error;
    QPrinter *device = printer(&error);
    if (!device)
        return error;
    // Tenths become millimetres, so 800 × 2000 gives an 80 mm × 200 mm page; ExactMatch keeps the
    // size from being snapped to a standard one.
    const QPageSize paper(QSizeF(widthTenthsMm / 10.0, heightTenthsMm / 10.0),
                          QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    // A size no page can have leaves the paper as it was; the orientation still applies.
    if (paper.isValid())
        device->setPageSize(paper);
    device->setPageOrientation(orientation);
    device->setCopyCount(1);
    return {};
}

}  // namespace ticketprint
