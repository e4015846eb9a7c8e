#pragma once

#include "pagecast/engine/report_context.h"
#include "pagecast/layout/report_layout.h"

#include <QHash>

#include <map>
#include <utility>

namespace pagecast {

// The band aggregates SUM, COUNT, MIN, MAX and AVG: each call in a memo collects over
// the rows of its data band and starts again after the band showing it was printed
// (unless its flags ask for a running total).
class Aggregates {
public:
    explicit Aggregates(ReportContext &context);
    ~Aggregates();

    void registerBand(const Band &band, const Band *defaultDataBand, const QHash<QString, const Band *> &bandsByName);
    // Counts the current row of `dataBand`; with `onlyFor`, only into the aggregates shown there
    // (a header reading ahead over the rows it heads). Figures read ahead stay as they are
    // until the header reads ahead again, so a header reprinted on a new page shows them too.
    void collect(const Band &dataBand, const Band *onlyFor = nullptr);
    void resetFor(const Band &container);
    void afterShown(const Band &container);
    bool showsIn(const Band &container) const;
    void setCurrentBand(const Band *band) { currentBand_ = band; }

private:
    struct Slot {
        QString function;  // lower case
        const Node *argument = nullptr;
        const Band *dataBand = nullptr;
        bool runningTotal = false;
        bool readAhead = false;
        double sum = 0;
        qint64 count = 0;
        std::optional<Value> min;
        std::optional<Value> max;
    };

    void registerCalls(const Node &node, const Band &container, const Band *defaultDataBand,
                       const QHash<QString, const Band *> &bandsByName);
    Value value(const Node &call) const;
    static void reset(Slot &slot);

    ReportContext &context_;
    std::map<std::pair<const Node *, const Band *>, Slot> slots_;
    const Band *currentBand_ = nullptr;
};

}  // namespace pagecast
