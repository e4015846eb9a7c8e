/*
 * Guards the process's one printer with a printing flag and the owner of the running job. Each
 * call passes on to the target only when that flag allows it.
 */
#include "printclient/component/shared_printer.h"

#include "printclient/component/default_printer_target.h"
#include "printclient/component/printer_messages.h"

namespace ticketprint {

SharedPrinter::SharedPrinter(std::unique_ptr<PrintTarget> target) : target_(std::move(target)) {}

QString SharedPrinter::beginJob(const void *owner)
{
    if (printing_)
        return kAlreadyPrinting;
    // The flag is set only after the target accepts the job, so a refused job leaves the printer
    // free.
    QString error = target_->beginJob();
    if (!error.isEmpty())
        return error;
    printing_ = true;
    jobOwner_ = owner;
    return {};
}

QString SharedPrinter::newPage()
{
    if (!printing_)
        return kNotPrinting;
    return target_->newPage();
}

QString SharedPrinter::endJob()
{
    if (!printing_)
        return kNotPrinting;
    // The flag is cleared before the target ends the job, so the printer is free again even when
    // ending fails.
    printing_ = false;
    jobOwner_ = nullptr;
    return target_->endJob();
}

void SharedPrinter::abandonJobOf(const void *owner)
{
    // A call from any object other than the job's starter does nothing.
    if (!printing_ || jobOwner_ != owner)
        return;
    target_->abortJob();
    printing_ = false;
    jobOwner_ = nullptr;
}

SharedPrinter &processPrinter()
{
    static auto *printer = new SharedPrinter(std::make_unique<DefaultPrinterTarget>());
    return *printer;
}

}  // namespace ticketprint
