#pragma once

#include "pagecast/data/dataset.h"
#include "pagecast/data/store_connection.h"
#include "pagecast/expr/evaluator.h"
#include "pagecast/layout/report_layout.h"

#include <QHash>
#include <QSet>

#include <functional>
#include <memory>

namespace pagecast {

// Everything an expression of one report run can reach: the layout's variables
// (themselves expression texts), its query datasets on the `dns` connection,
// the page and line counters and the band aggregates the engine keeps.
class ReportContext : public ExpressionContext {
public:
    ReportContext(const ReportLayout &layout, QDateTime now);
    ~ReportContext() override;

    Expression parsed(const QString &text);
    Value evaluateText(const QString &text);

    // Loads the declared query on first use; its parameters come from their declared
    // expressions, else the variables, else the fields of the query's master.
    const Dataset &dataset(const QString &name);
    // Runs a loaded query again when its parameters now have other values (a detail under
    // the next master row); the dataset keeps its identity.
    void refresh(const QString &name);
    void setRow(const QString &dataSetName, int row) { rows_[&dataset(dataSetName)] = row; }
    void resetRows() { rows_.clear(); }

    void setPage(int page) { page_ = page; }
    void setTotalPages(int total) { totalPages_ = total; }
    void setLine(int line) { line_ = line; }
    void setAggregateSource(std::function<Value(const Node &)> source) { aggregateSource_ = std::move(source); }

    Value identifier(const QString &name, bool bracketed) override;
    Value field(const Node &reference) override;
    Value aggregate(const Node &call) override;
    QDateTime now() const override { return now_; }

private:
    using Parameters = std::vector<std::pair<QString, Value>>;

    StoreConnection &connection();
    const QueryDeclaration &query(const QString &name) const;
    Parameters parameterValues(const QueryDeclaration &query);

    const ReportLayout &layout_;
    QDateTime now_;
    QHash<QString, QString> variables_;  // lower-case name -> expression text
    QHash<QString, Expression> expressions_;
    std::vector<std::unique_ptr<Dataset>> datasets_;
    QHash<QString, const Dataset *> datasetsByName_;  // as written and in lower case
    QHash<const Dataset *, int> rows_;
    QHash<const Dataset *, Parameters> parametersUsed_;
    struct FieldCell {
        const Dataset *dataset;
        int column;
    };
    QHash<const Node *, FieldCell> fieldCells_;  // parsed expressions live as long as the context
    QSet<QString> evaluating_;
    int nesting_ = 0;  // expression levels of the variables being evaluated
    static constexpr int kMaxNesting = 256;  // as deep as one expression may go
    std::unique_ptr<StoreConnection> connection_;
    std::function<Value(const Node &)> aggregateSource_;
    int page_ = 1;
    int totalPages_ = 0;
    int line_ = 0;
    std::int64_t queryBytes_ = 0;  // held by all datasets
};

}  // namespace pagecast
