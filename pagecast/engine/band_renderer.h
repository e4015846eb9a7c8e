#pragma once

#include "pagecast/engine/aggregates.h"
#include "pagecast/engine/memo_text.h"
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
    // Only the height: the band's own unless it stretches, so its texts are not needed then.
    RenderedBand measure(const Band &band);
    // The band last rendered is now on a page: its texts count as shown for memos that
    // suppress repeated values.
    void commitShown();

private:
    // A memo's text cut once, with each expression parsed on its first use.
    struct Parts {
        std::vector<MemoPart> parts;
        std::vector<Expression> parsed;
    };

    QString memoText(const MemoObject &memo);
    Value partValue(Parts &parts, std::size_t index);
    TextItem textItem(const MemoObject &memo, const QString &text) const;

    ReportContext &context_;
    Aggregates &aggregates_;
    QHash<const MemoObject *, QString> lastShown_;
    QHash<const MemoObject *, QString> rendered_;
    QHash<const MemoObject *, Parts> parts_;
};

}  // namespace pagecast
