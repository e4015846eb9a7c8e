#pragma once

#include "pagecast/model/prepared_report.h"

#include <cstdint>

namespace pagecast {

// Keeps the laid-out pages of a request within its limits: the page count, what all pages
// hold together and what one page holds once drawn. Refuses with a ReportError.
class PageBudget {
public:
    void startPage();
    void add(const PageItem &item);

    // What an item takes on its page once drawn, as the page limit reckons it; a band checks
    // its items against that limit while they are made.
    static std::int64_t drawnBytes(const PageItem &item);
    static void requireBandFits(std::int64_t bytes, const QString &bandName);

private:
    int pages_ = 0;
    std::int64_t pagesBytes_ = 0;
    std::int64_t pageBytes_ = 0;
};

}  // namespace pagecast
