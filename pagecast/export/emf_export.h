#pragma once

#include "pagecast/model/prepared_report.h"

#include <QString>

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace pagecast {

// Writes page n as outputFolder/n_baseName.emf (n from 1), packed when `compress`. Pages are
// written on helper threads as they come, while later ones are still being laid out.
class PageFileWriter {
public:
    PageFileWriter(QString outputFolder, QString baseName, bool compress);
    // One that was not finished belongs to a failed request: it removes the files it wrote.
    ~PageFileWriter();
    PageFileWriter(const PageFileWriter &) = delete;
    PageFileWriter &operator=(const PageFileWriter &) = delete;

    // Queues the next page; throws the failure of an earlier page, so a request stops early.
    void add(PreparedPage &&page);
    // Writes the pages left, here and on the helpers; answers the number of files written, or
    // throws the failure (RunError) of the first page that could not be written.
    int finish();

private:
    void startHelpers();
    void work();
    // Writes queued pages until none is left or one failed; called with the lock held.
    void writeQueued(std::unique_lock<std::mutex> &lock);
    void rethrowFirstFailure();

    const QString outputFolder_;
    const QString baseName_;
    const bool compress_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<std::pair<int, PreparedPage>> queue_;
    std::map<int, std::exception_ptr> failures_;
    std::vector<QString> files_;  // every file begun
    int pages_ = 0;
    bool closed_ = false;
    bool finished_ = false;
    std::vector<std::jthread> helpers_;  // last: joined before the rest goes
};

// Writes all pages of a laid-out report; answers the number of files written.
int exportPages(const PreparedReport &report, const QString &outputFolder, const QString &baseName,
                bool compress);

}  // namespace pagecast
