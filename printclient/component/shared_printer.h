#pragma once

#include "printclient/component/drawing_tools.h"
#include "printclient/component/print_target.h"

#include <memory>
#include <mutex>

class QPainter;

namespace ticketprint {

// The one printer of a process with its current font and pen, which every object draws
// through: a font or pen set by one object applies to another's drawing, and one job at a time
// runs, whichever object started it. Objects may live on different threads, so each method
// holds lock() for the whole of its work; the lock lets the same thread in again, since a
// message box's event loop may deliver another call while a method waits for it.
class SharedPrinter {
public:
    explicit SharedPrinter(std::unique_ptr<PrintTarget> target);

    std::unique_lock<std::recursive_mutex> lock() { return std::unique_lock(mutex_); }

    PrintTarget &target() { return *target_; }

    // `owner` is the object that starts the job; a job left by an object that goes away is
    // thrown away, so one abandoned page cannot block the printer for the life of the process.
    QString beginJob(const void *owner);
    QString newPage();
    QString endJob();
    void abandonJobOf(const void *owner);

    // Null outside a job: drawing then goes to no page.
    QPainter *painter() { return target_->painter(); }

    FontSetting font;
    PenSetting pen;

private:
    std::recursive_mutex mutex_;
    std::unique_ptr<PrintTarget> target_;
    const void *jobOwner_ = nullptr;
    bool printing_ = false;
};

// The process's printer: the workstation's default printer, made on first use and never
// destroyed (objects may be released after Qt has shut down).
SharedPrinter &processPrinter();

}  // namespace ticketprint
