#pragma once

#include "pagecast/engine/aggregates.h"
#include "pagecast/engine/report_context.h"
#include "pagecast/layout/report_layout.h"
#include "pagecast/model/prepared_report.h"

#include <QHash>

#include <vector>

namespace pagecast {

// One band's objects with their texts evaluated, positioned relative to the band's top.
struct RenderedBand {
    double height = 0;
    std::vector<PageItem> items;
};

class BandRenderer {
public:
    BandRenderer(ReportContext &context, Aggregates &aggregates) : context_(context), aggregates_(aggregates) {}

    RenderedBand render(const Band &band);
    // The band last rendered is now on a page: its texts count as shown for memos that
    // suppress repeated values.
    void commitShown();

private:
    QString memoText(const MemoObject &memo);
    TextItem textItem(const MemoObject &memo, const QString &text) const;

    ReportContext &context_;
    Aggregates &aggregates_;
    QHash<const MemoObject *, QString> lastShown_;
    QHash<const MemoObject *, QString> rendered_;
};

}  // namespace pagecast
