#include "pagecast/export/emf_export.h"

#include "common/pagefile/page_file.h"
#include "pagecast/export/output_file.h"
#include "pagecast/export/page_metafile.h"

#include <QFile>

#include <system_error>

namespace pagecast {

namespace {

// Two helpers beside the thread that lays the pages out, which writes too once it is done:
// the servers have two cores, and each writer holds one page's picture, packed and unpacked,
// within the request's memory bound.
constexpr int kHelpers = 2;

}  // namespace

PageFileWriter::PageFileWriter(QString outputFolder, QString baseName, bool compress)
    : outputFolder_(std::move(outputFolder)), baseName_(std::move(baseName)), compress_(compress)
{
}

PageFileWriter::~PageFileWriter()
{
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        if (!finished_)
            queue_.clear();
    }
    queued_.notify_all();
    helpers_.clear();
    if (!finished_) {
        for (const QString &file : files_)
            QFile::remove(file);
    }
}

void PageFileWriter::add(PreparedPage &&page)
{
    {
        const std::lock_guard lock(mutex_);
        rethrowFirstFailure();
        queue_.emplace_back(++pages_, std::move(page));
    }
    // A report of one page is written where it was laid out: starting threads would cost it more.
    if (pages_ == 2)
        startHelpers();
    queued_.notify_one();
}

void PageFileWriter::startHelpers()
{
    try {
        for (int n = 0; n < kHelpers; ++n)
            helpers_.emplace_back([this] { work(); });
    } catch (const std::system_error &) {
        // No thread to be had: finish() writes the pages left itself.
    }
}

int PageFileWriter::finish()
{
    {
        std::unique_lock lock(mutex_);
        closed_ = true;
        queued_.notify_all();
        writeQueued(lock);
    }
    helpers_.clear();
    const std::lock_guard lock(mutex_);
    rethrowFirstFailure();
    finished_ = true;
    return pages_;
}

void PageFileWriter::work()
{
    std::unique_lock lock(mutex_);
    while (true) {
        queued_.wait(lock, [this] { return !queue_.empty() || closed_; });
        if (queue_.empty() || !failures_.empty())
            return;
        writeQueued(lock);
    }
}

void PageFileWriter::writeQueued(std::unique_lock<std::mutex> &lock)
{
    while (!queue_.empty() && failures_.empty()) {
        auto [number, page] = std::move(queue_.front());
        queue_.pop_front();
        // The whole base name stays: cut at a dot of the layout's name, files would lose the tick,
        // clash between requests and not be where the caller looks for them.
        const QString stem = outputFolder_ + '/' + QString::number(number) + '_' + baseName_;
        files_.push_back(stem + ".emf");
        lock.unlock();
        std::exception_ptr failure;
        try {
            const QByteArray metafile = pageMetafile(page);
            writeOutputFile(stem + ".emf", compress_ ? pagefile::compress(metafile, QFile::encodeName(stem)) : metafile);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        if (failure) {
            failures_.emplace(number, failure);
            queue_.clear();
        }
    }
}

void PageFileWriter::rethrowFirstFailure()
{
    if (!failures_.empty())
        std::rethrow_exception(failures_.begin()->second);
}

int exportPages(const PreparedReport &report, const QString &outputFolder, const QString &baseName,
                bool compress)
{
    PageFileWriter writer(outputFolder, baseName, compress);
    for (const PreparedPage &page : report.pages)
        writer.add(PreparedPage(page));
    return writer.finish();
}

}  // namespace pagecast
