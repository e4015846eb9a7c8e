/*
 * Lays out a report's pages: each printable page gets a plan of its bands, whose data sections are
 * walked row by row, placing bands at a vertical cursor and starting a new page when one does not
 * fit. PageFlow owns the aggregates and renderer, remembers the open section and group depth so
 * headers can be reprinted, and hands each finished page to the sink. When any memo mentions
 * TotalPages, layOutReport runs a counting pass that measures heights only and discards pages,
 * then the real pass with that total. Per row the order is: set row, filter, group change,
 * collect, lay out, place, commit, afterShown.
 */
#include "pagecast/engine/band_engine.h"

#include "pagecast/engine/aggregates.h"
#include "pagecast/engine/band_renderer.h"
#include "pagecast/engine/page_budget.h"
#include "pagecast/expr/report_error.h"
#include "pagecast/model/request_limits.h"

#include <QHash>
#include <QSet>

namespace pagecast {

namespace {

// 96 pixels per inch over 25.4 mm per inch, about 3.78; a 297 mm page with 10 mm margins gives 277
// x 3.78, about 1047 px of printable height.
constexpr double kPixelsPerMm = 96.0 / 25.4;

// A master (or detail) data band with the bands that open and close around it.
struct DataSection {
    const Band *master = nullptr;
    const Band *header = nullptr;
    const Band *footer = nullptr;
    std::vector<const Band *> groupHeaders;  // outermost first
    std::vector<const Band *> groupFooters;  // outermost first
    std::vector<DataSection> details;        // printed under each master row
};

struct PagePlan {
    const ReportPage *page = nullptr;
    const Band *title = nullptr;
    const Band *summary = nullptr;
    const Band *pageHeader = nullptr;
    const Band *pageFooter = nullptr;
    std::vector<DataSection> sections;
};

// Bands are ordered by their place in the designer; headers and group headers above a
// master band belong to it, footers and group footers below it (innermost group first).
// Detail bands below a master belong to it, each with the header right above it and
// the first footer below it.
PagePlan planPage(const ReportPage &page)
{
    PagePlan plan;
    plan.page = &page;
    std::vector<const Band *> bands;
    for (const Band &band : page.bands)
        bands.push_back(&band);
    // The sort is stable, so bands with equal tops keep their list order.
    std::stable_sort(bands.begin(), bands.end(), [](const Band *a, const Band *b) { return a->top < b->top; });

    DataSection pending;
    DataSection *open = nullptr;
    DataSection *detail = nullptr;
    for (const Band *band : bands) {
        switch (band->kind) {
        case BandKind::ReportTitle:
            // The first title, summary, page header and page footer found are kept; later ones do
            // not replace them.
            plan.title = plan.title ? plan.title : band;
            break;
        case BandKind::ReportSummary:
            plan.summary = plan.summary ? plan.summary : band;
            break;
        case BandKind::PageHeader:
            plan.pageHeader = plan.pageHeader ? plan.pageHeader : band;
            break;
        case BandKind::PageFooter:
            plan.pageFooter = plan.pageFooter ? plan.pageFooter : band;
            break;
        case BandKind::Header:
            // A header waits for the next master or detail band; a second header before then
            // replaces it.
            pending.header = band;
            break;
        case BandKind::GroupHeader:
            // A group header ends the section above, so the footers and details that follow attach
            // to the next master.
            open = nullptr;
            detail = nullptr;
            pending.groupHeaders.push_back(band);
            break;
        case BandKind::MasterData:
            pending.master = band;
            plan.sections.push_back(pending);
            pending = {};
            // open points into plan.sections and is set again at each master, the only place that
            // vector grows.
            open = &plan.sections.back();
            detail = nullptr;
            break;
        case BandKind::DetailData:
            // A detail band with no master section above it is dropped.
            if (open) {
                open->details.push_back({band, pending.header, nullptr, {}, {}, {}});
                pending.header = nullptr;
                detail = &open->details.back();
            }
            break;
        case BandKind::GroupFooter:
            detail = nullptr;
            if (open && open->groupFooters.size() < open->groupHeaders.size())
                open->groupFooters.insert(open->groupFooters.begin(), band);
            break;
        case BandKind::Footer:
            // A footer closes the detail band just above it if that has none yet, otherwise the
            // master section.
            if (detail && !detail->footer)
                detail->footer = band;
            else if (open && !open->footer)
                open->footer = band;
            detail = nullptr;
            break;
        case BandKind::Child:
        case BandKind::Other:
            break;
        }
    }
    return plan;
}

QString conditionText(const QString &condition)
{
    const QString trimmed = condition.trimmed();
    // "[Customer.City]" becomes "Customer.City"; a condition without brackets is used as written.
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']'))
        return trimmed.mid(1, trimmed.size() - 2);
    return trimmed;
}

bool showsTotalPages(const ReportLayout &layout)
{
    for (const ReportPage &page : layout.pages) {
        for (const Band &band : page.bands) {
            for (const LayoutObject &object : band.objects) {
                // A plain case-insensitive search, so the word anywhere in a memo's text triggers
                // the counting pass.
                if (const auto *memo = std::get_if<MemoObject>(&object);
                    memo && memo->text.contains(QStringLiteral("TotalPages"), Qt::CaseInsensitive))
                    return true;
            }
        }
    }
    return false;
}

class PageFlow {
public:
    enum class Pass { CountPages, LayOut };

    // A later band with the same lowercased name replaces the earlier one in bandsByName_, which
    // band arguments and child chains look up.
    PageFlow(const ReportLayout &layout, ReportContext &context, Pass pass, int totalPages, const PageSink &pageDone)
        : context_(context), aggregates_(context), renderer_(context, aggregates_), pageDone_(pageDone),
          counting_(pass == Pass::CountPages)
    {
        context_.setTotalPages(totalPages);
        context_.resetRows();
        for (const ReportPage &page : layout.pages) {
            if (page.printable)
                plans_.push_back(planPage(page));
        }
        for (const PagePlan &plan : plans_) {
            for (const Band &band : plan.page->bands)
                bandsByName_.insert(band.name.toLower(), &band);
        }
        registerAggregates();
    }

    int run()
    {
        for (const PagePlan &plan : plans_)
            runPage(plan);
        // The last page is still open after the final report page and is delivered here; the count
        // returned is the number of pages started.
        handOverPage();
        return pageNumber_;
    }

private:
    void registerAggregates()
    {
        for (const PagePlan &plan : plans_) {
            const Band *firstMaster = plan.sections.empty() ? nullptr : plan.sections.front().master;
            for (const Band &band : plan.page->bands) {
                // A band outside every section counts in the page's first master band; otherwise
                // the section containing it decides, the last one found if several do.
                const Band *defaultData = firstMaster;
                for (const DataSection &section : plan.sections) {
                    if (const Band *data = dataBandOf(section, band))
                        defaultData = data;
                }
                aggregates_.registerBand(band, defaultData, bandsByName_);
            }
        }
    }

    // The data band an aggregate without a band argument counts in `band`.
    static const Band *dataBandOf(const DataSection &section, const Band &band)
    {
        // Details are searched first, so a band of a nested detail section gets that detail band
        // rather than its master.
        for (const DataSection &detail : section.details) {
            if (const Band *data = dataBandOf(detail, band))
                return data;
        }
        const bool inSection = &band == section.header || &band == section.footer || &band == section.master
                               || std::find(section.groupHeaders.cbegin(), section.groupHeaders.cend(), &band) != section.groupHeaders.cend()
                               || std::find(section.groupFooters.cbegin(), section.groupFooters.cend(), &band) != section.groupFooters.cend();
        return inSection ? section.master : nullptr;
    }

    double printableHeight() const
    {
        const ReportPage &page = *plan_->page;
        return (page.paperHeightMm - page.topMarginMm - page.bottomMarginMm) * kPixelsPerMm;
    }

    double bodyBottom() const
    {
        const Band *footer = plan_->pageFooter;
        const bool footerShown = footer && footer->visible;
        // The body ends above a visible page footer.
        return printableHeight() - (footerShown ? footer->height : 0);
    }

    void runPage(const PagePlan &plan)
    {
        plan_ = &plan;
        // Each report page begins on a fresh output page.
        startPage(true);
        for (const DataSection &section : plan.sections)
            runSection(section);
        if (plan.summary)
            showBand(*plan.summary);
        finishPage(true);
        plan_ = nullptr;
    }

    void startPage(bool firstOfReportPage)
    {
        budget_.startPage();
        // The previous page is handed over before the number goes up, so the sink receives pages
        // in order.
        handOverPage();
        ++pageNumber_;
        context_.setPage(pageNumber_);
        const ReportPage &page = *plan_->page;
        page_.widthMm = page.paperWidthMm;
        page_.heightMm = page.paperHeightMm;
        page_.landscape = page.landscape;
        pageOpen_ = true;
        cursor_ = 0;
        pageHasBody_ = false;

        const Band *title = firstOfReportPage ? plan_->title : nullptr;
        if (title && page.titleBeforeHeader)
            showBand(*title);
        // The page header skips page 1 unless printOnFirstPage is set.
        if (plan_->pageHeader && (pageNumber_ > 1 || plan_->pageHeader->printOnFirstPage))
            placeFrameBand(*plan_->pageHeader);
        if (title && !page.titleBeforeHeader)
            showBand(*title);
        // Continuation pages repeat the open section's header and open group headers that ask for
        // it, outermost first.
        if (!firstOfReportPage)
            reprintHeaders();
    }

    // Bands go onto the newest page only, so the one before is finished once the next starts.
    void handOverPage()
    {
        if (pageOpen_)
            pageDone_(std::move(page_));
        page_ = {};
        pageOpen_ = false;
    }

    void reprintHeaders()
    {
        if (!openSection_)
            return;
        if (openSection_->header && openSection_->header->reprintOnNewPage)
            placeFrameBand(*openSection_->header);
        for (std::size_t level = 0; level < openGroups_; ++level) {
            const Band *group = openSection_->groupHeaders[level];
            if (group->reprintOnNewPage)
                placeFrameBand(*group);
        }
    }

    void finishPage(bool last)
    {
        const Band *footer = plan_->pageFooter;
        // The footer is pinned to the page bottom whatever the cursor; it is left out on the last
        // page without printOnLastPage and on page 1 without printOnFirstPage.
        if (!footer || (last && !footer->printOnLastPage) || (pageNumber_ == 1 && !footer->printOnFirstPage))
            return;
        RenderedBand rendered = layOut(*footer);
        place(rendered, printableHeight() - rendered.height);
        renderer_.commitShown();
        aggregates_.afterShown(*footer);
    }

    void newPage()
    {
        finishPage(false);
        startPage(false);
    }

    // Page header and reprinted headers: placed where the cursor is, never breaking.
    void placeFrameBand(const Band &band)
    {
        if (!band.visible)
            return;
        RenderedBand rendered = layOut(band);
        place(rendered, cursor_);
        renderer_.commitShown();
        cursor_ += rendered.height;
        // Aggregates shown in a frame band restart like any other band's.
        aggregates_.afterShown(band);
    }

    // The band, then the chain of child bands it names. A chain that comes back to a band it
    // has shown ends there instead of printing the loop until the stack or the pages run out.
    void showBand(const Band &band)
    {
        if (!showOne(band))
            return;
        const Band *child = childOf(band);
        if (!child)
            return;
        QSet<const Band *> chain{&band};
        // If A names B and B names A, A and B print once and the loop stops because A is already
        // in the chain.
        for (; child && !chain.contains(child); child = childOf(*child)) {
            if (!showOne(*child))
                return;
            chain.insert(child);
        }
    }

    const Band *childOf(const Band &band) const
    {
        if (band.childName.isEmpty())
            return nullptr;
        const Band *child = bandsByName_.value(band.childName.toLower());
        // Only a band of kind Child continues a chain.
        return child && child->kind == BandKind::Child ? child : nullptr;
    }

    // False when the band is hidden, and with it its children.
    bool showOne(const Band &band)
    {
        if (!band.visible)
            return false;
        // startNewPage has no effect while the page holds no body, so it never leaves an empty
        // page.
        if (band.startNewPage && pageHasBody_)
            newPage();
        RenderedBand rendered = layOut(band);
        // A band that does not fit goes to the next page, unless the page holds nothing
        // else yet: it is then placed anyway, so an oversized band cannot loop forever.
        const bool breaks = cursor_ + rendered.height > bodyBottom() && pageHasBody_;
        if (breaks)
            newPage();
        // A row counts for the page it lands on; bands that show its running total see it.
        const bool collects = band.kind == BandKind::MasterData || band.kind == BandKind::DetailData;
        if (collects)
            aggregates_.collect(band);
        // Laid out again after a break, since page number and reprinted headers changed, and when
        // the band shows its own aggregates, which the first layout saw before this row was
        // collected.
        if (breaks || (collects && aggregates_.showsIn(band)))
            rendered = layOut(band);
        place(rendered, cursor_);
        renderer_.commitShown();
        cursor_ += rendered.height;
        pageHasBody_ = true;
        // Resets the non-running figures this band has just shown.
        aggregates_.afterShown(band);
        return true;
    }

    // Counting pages needs the heights alone, and a band that does not stretch has its own.
    RenderedBand layOut(const Band &band) { return counting_ ? renderer_.measure(band) : renderer_.render(band); }

    void place(const RenderedBand &rendered, double top)
    {
        // The counting pass places nothing; otherwise items move from band coordinates by the left
        // margin and by the top margin plus top, and each is charged to the page budget.
        if (counting_)
            return;
        const ReportPage &page = *plan_->page;
        const QPointF offset(page.leftMarginMm * kPixelsPerMm, page.topMarginMm * kPixelsPerMm + top);
        std::vector<PageItem> &items = page_.items;
        for (const PageItem &item : rendered.items) {
            budget_.add(item);
            items.push_back(shifted(item, offset));
        }
    }

    static PageItem shifted(PageItem item, QPointF offset)
    {
        std::visit(
            [&offset](auto &value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, LineItem>) {
                    value.from += offset;
                    value.to += offset;
                } else {
                    value.rect.translate(offset);
                }
            },
            item);
        return item;
    }

    int rowsOf(const Band &master)
    {
        if (master.dataSetName.isEmpty()) {
            // Without a dataset, the band prints rowCount rows, up to limits::kRowCount; a
            // negative count gives none.
            if (master.rowCount > limits::kRowCount)
                throw ReportError(limits::kErrorKind, QStringLiteral("RowCount %1 of %2 is past the limit of %3")
                                                          .arg(master.rowCount)
                                                          .arg(master.name)
                                                          .arg(limits::kRowCount));
            return std::max(master.rowCount, 0);
        }
        // A detail's dataset is refreshed each time, since its section runs once per master row.
        if (master.kind == BandKind::DetailData)
            context_.refresh(master.dataSetName);
        return static_cast<int>(context_.dataset(master.dataSetName).rows.size());
    }

    void setRow(const Band &master, int row)
    {
        if (!master.dataSetName.isEmpty())
            context_.setRow(master.dataSetName, row);
    }

    std::vector<Value> groupValues(const DataSection &section)
    {
        std::vector<Value> values;
        // One value per group header, outermost first.
        for (const Band *group : section.groupHeaders)
            values.push_back(context_.evaluateText(conditionText(group->condition)));
        return values;
    }

    // Values of one kind whose texts match; whole numbers and texts are compared without making texts.
    static bool sameValue(const Value &a, const Value &b)
    {
        // Values of different alternatives never match: qint64 1 and double 1.0 start a new group.
        if (a.index() != b.index())
            return false;
        if (const auto *number = std::get_if<qint64>(&a))
            return *number == std::get<qint64>(b);
        if (const auto *text = std::get_if<QString>(&a))
            return *text == std::get<QString>(b);
        return toText(a) == toText(b);
    }

    void closeGroups(const DataSection &section, std::size_t fromLevel)
    {
        // Closes from the innermost open level down: with two groups open and fromLevel 0, footer
        // 2 then footer 1 print, and openGroups_ becomes 0.
        for (std::size_t level = openGroups_; level > fromLevel; --level) {
            // A group with no footer closes without printing.
            if (level - 1 < section.groupFooters.size())
                showBand(*section.groupFooters[level - 1]);
        }
        openGroups_ = std::min(openGroups_, fromLevel);
    }

    void openGroups(const DataSection &section, std::size_t fromLevel, int row, int rows)
    {
        for (std::size_t level = fromLevel; level < section.groupHeaders.size(); ++level) {
            // openGroups_ is raised before the header shows, so a page break during it counts this
            // group as open.
            openGroups_ = level + 1;
            readAhead(section, *section.groupHeaders[level], level + 1, row, rows);
            showBand(*section.groupHeaders[level]);
        }
    }

    // Totals shown in a header cover the rows below it: from `row` on, while the outer
    // `levels` group conditions keep their values.
    void readAhead(const DataSection &section, const Band &header, std::size_t levels, int row, int rows)
    {
        // Reading ahead runs only for headers that show aggregates, since nothing else needs the
        // rows below.
        if (!aggregates_.showsIn(header))
            return;
        aggregates_.resetFor(header);
        const Band &master = *section.master;
        const std::vector<Value> start = groupValues(section);
        // Filtered rows are skipped; reading stops at the first row whose outer levels values
        // differ, so a section header with levels 0 reads to the end.
        for (int next = row; next < rows; ++next) {
            setRow(master, next);
            if (!passesFilter(master))
                continue;
            const std::vector<Value> values = groupValues(section);
            if (!std::equal(start.cbegin(), start.cbegin() + static_cast<std::ptrdiff_t>(levels), values.cbegin(), sameValue))
                break;
            aggregates_.collect(master, &header);
        }
        // The row is put back so the header shows the first row's values.
        setRow(master, row);
    }

    bool passesFilter(const Band &master)
    {
        // A blank filter passes every row.
        return master.filter.trimmed().isEmpty() || toBool(context_.evaluateText(master.filter));
    }

    void runSection(const DataSection &section)
    {
        // A detail section runs inside its master's; the master's headers reprint again after it.
        const DataSection *outerSection = openSection_;
        const std::size_t outerGroups = openGroups_;
        runRows(section);
        openSection_ = outerSection;
        openGroups_ = outerGroups;
    }

    void runRows(const DataSection &section)
    {
        const Band &master = *section.master;
        const int rows = rowsOf(master);
        int printed = 0;
        int lastRow = -1;
        std::vector<Value> lastGroups;
        for (int row = 0; row < rows; ++row) {
            setRow(master, row);
            // The line is set before filtering, so a filter sees the line number the row would
            // print with.
            context_.setLine(printed + 1);
            if (!passesFilter(master))
                continue;
            std::vector<Value> groups = groupValues(section);
            // The first row that passes opens the header and every group; a section whose rows are
            // all filtered out prints neither header nor footer.
            if (printed == 0) {
                openSection_ = &section;
                openGroups_ = 0;
                if (section.header) {
                    readAhead(section, *section.header, 0, row, rows);
                    showBand(*section.header);
                }
                openGroups(section, 0, row, rows);
            } else {
                // changed is the outermost level whose value differs: last [A, x] and now [A, y]
                // gives 1, so only the inner group's footer and header print.
                std::size_t changed = groups.size();
                for (std::size_t level = 0; level < groups.size(); ++level) {
                    if (!sameValue(groups[level], lastGroups[level])) {
                        changed = level;
                        break;
                    }
                }
                if (changed < groups.size()) {
                    // Group footers show the values of the group's last row.
                    setRow(master, lastRow);
                    closeGroups(section, changed);
                    setRow(master, row);
                    openGroups(section, changed, row, rows);
                }
            }
            showBand(master);
            // Each master row runs its detail sections under it.
            for (const DataSection &detail : section.details)
                runSection(detail);
            ++printed;
            lastRow = row;
            lastGroups = std::move(groups);
        }
        if (printed == 0)
            return;
        // The last printed row is current for the closing group footers and footer.
        setRow(master, lastRow);
        closeGroups(section, 0);
        if (section.footer)
            showBand(*section.footer);
        // runSection puts back the outer section for a detail, so clearing here affects only the
        // top level.
        openSection_ = nullptr;
    }

    ReportContext &context_;
    Aggregates aggregates_;
    BandRenderer renderer_;
    std::vector<PagePlan> plans_;
    QHash<QString, const Band *> bandsByName_;
    const PageSink &pageDone_;
    PreparedPage page_;
    bool pageOpen_ = false;
    PageBudget budget_;
    const bool counting_;
    const PagePlan *plan_ = nullptr;
    // openSection_ and openGroups_ tell reprintHeaders what to repeat on a new page.
    const DataSection *openSection_ = nullptr;
    std::size_t openGroups_ = 0;
    int pageNumber_ = 0;
    // Vertical position in pixels below the top margin where the next body band goes.
    double cursor_ = 0;
    // Set once a body band is placed; page breaks and startNewPage wait for it.
    bool pageHasBody_ = false;
};

}  // namespace

int layOutReport(const ReportLayout &layout, ReportContext &context, const PageSink &pageDone)
{
    using Pass = PageFlow::Pass;
    int total = 0;
    // The counting pass discards its pages and only supplies the total for the second pass.
    if (showsTotalPages(layout))
        total = PageFlow(layout, context, Pass::CountPages, 0, [](PreparedPage &&) {}).run();
    return PageFlow(layout, context, Pass::LayOut, total, pageDone).run();
}

PreparedReport prepareReport(const ReportLayout &layout, ReportContext &context)
{
    PreparedReport report;
    // Collects every page the layout pass hands over, in order.
    layOutReport(layout, context, [&report](PreparedPage &&page) { report.pages.push_back(std::move(page)); });
    return report;
}

}  // namespace pagecast
