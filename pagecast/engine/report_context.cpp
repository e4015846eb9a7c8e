/*
 * Answers every lookup an expression makes in one report run. Variables are stored by lower-case
 * name and evaluated on use, guarded against self-reference and excessive nesting. Parsed
 * expressions are cached by text; the field cache keys on their node addresses. Datasets load on
 * first use over one connection made on demand, are registered under both spellings, share one
 * byte allowance, and are reread in place by refresh when their parameters change. Rows are kept
 * per dataset and default to 0.
 */
#include "pagecast/engine/report_context.h"

#include "pagecast/data/connection_target.h"
#include "pagecast/expr/report_error.h"
#include "pagecast/model/request_limits.h"

#include <QScopeGuard>

namespace pagecast {

ReportContext::ReportContext(const ReportLayout &layout, QDateTime now) : layout_(layout), now_(std::move(now))
{
    for (const ReportVariable &variable : layout.variables) {
        const QString key = variable.name.toLower();
        // Names compare case-insensitively and the first declaration wins: of "Total" and "TOTAL"
        // the earlier text is kept.
        if (!variables_.contains(key))
            variables_.insert(key, variable.value);
    }
}

ReportContext::~ReportContext() = default;

Expression ReportContext::parsed(const QString &text)
{
    auto found = expressions_.constFind(text);
    if (found != expressions_.constEnd())
        return *found;
    Expression expression = parseExpression(text);
    // Identical texts share one parsed expression, which keeps node addresses stable for
    // fieldCells_.
    expressions_.insert(text, expression);
    return expression;
}

Value ReportContext::evaluateText(const QString &text)
{
    // Blank text is Null without parsing.
    if (text.trimmed().isEmpty())
        return NullValue{};
    return evaluate(*parsed(text), *this);
}

Value ReportContext::identifier(const QString &name, bool bracketed)
{
    const QString key = name.toLower();
    // A bare Date, Time or Now is the clock even where the layout has a variable "date".
    if (!bracketed && (key == u"date" || key == u"time" || key == u"now"))
        return *callFunction(name, {}, now_);
    const auto variable = variables_.constFind(key);
    if (variable != variables_.constEnd()) {
        // A chain that returns to a variable still being evaluated, A to B to A, is refused here.
        if (evaluating_.contains(key))
            throw ReportError(QStringLiteral("Exception"), QStringLiteral("Variable '%1' refers to itself").arg(name));
        if (variable->trimmed().isEmpty())
            return NullValue{};
        const Expression expression = parsed(*variable);
        // Each variable's expression is within the parser's depth, but a chain of variables
        // would stack them all: the chain together may go as deep as one expression.
        if (nesting_ + expression->height > kMaxNesting)
            throw ReportError(QStringLiteral("EParserError"),
                              QStringLiteral("Expression nested too deeply through variable '%1'").arg(name));
        evaluating_.insert(key);
        nesting_ += expression->height;
        // The guard undoes both even when evaluation throws, so a failed variable can be evaluated
        // again.
        const auto leave = qScopeGuard([this, &key, &expression] {
            evaluating_.remove(key);
            nesting_ -= expression->height;
        });
        return evaluate(*expression, *this);
    }
    // Counters are checked after variables, so a variable named page hides the page number; names
    // still unknown are tried as zero-argument functions.
    if (key == u"page#" || key == u"page")
        return static_cast<qint64>(page_);
    if (key == u"totalpages#" || key == u"totalpages")
        return static_cast<qint64>(totalPages_);
    if (key == u"line#" || key == u"line")
        return static_cast<qint64>(line_);
    if (auto value = callFunction(name, {}, now_))
        return *value;
    throw ReportError(QStringLiteral("Exception"), QStringLiteral("Undeclared identifier: '%1'").arg(name));
}

Value ReportContext::field(const Node &reference)
{
    // The dataset and column are resolved once per reference node; the row is read on every call.
    auto found = fieldCells_.constFind(&reference);
    if (found == fieldCells_.constEnd()) {
        const Dataset &data = dataset(reference.name);
        found = fieldCells_.insert(&reference, {&data, data.columnIndex(reference.field)});
    }
    return found->dataset->cell(rows_.value(found->dataset, 0), found->column);
}

Value ReportContext::aggregate(const Node &call)
{
    // Without a source from the engine, aggregate functions are refused.
    if (!aggregateSource_)
        throw ReportError(QStringLiteral("Exception"), QStringLiteral("%1 is allowed only in a band").arg(call.name));
    return aggregateSource_(call);
}

StoreConnection &ReportContext::connection()
{
    if (!connection_) {
        // dns is looked up bracketed, so a variable of that name is evaluated; without one an
        // empty text picks the target.
        const QString dns = variables_.contains(QStringLiteral("dns")) ? toText(identifier(QStringLiteral("dns"), true)) : QString();
        connection_ = std::make_unique<StoreConnection>(connectionTargetFor(dns));
    }
    return *connection_;
}

const QueryDeclaration &ReportContext::query(const QString &name) const
{
    // The first query whose name or component name matches case-insensitively.
    const auto found = std::find_if(layout_.queries.cbegin(), layout_.queries.cend(), [&name](const QueryDeclaration &q) {
        return q.name.compare(name, Qt::CaseInsensitive) == 0 || q.componentName.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (found == layout_.queries.cend())
        throw ReportError(QStringLiteral("EDatabaseError"), QStringLiteral("Dataset '%1' is not declared in the layout").arg(name));
    return *found;
}

ReportContext::Parameters ReportContext::parameterValues(const QueryDeclaration &query)
{
    Parameters parameters;
    // Parameters are taken in the order the SQL names them; a master field reads the master's
    // current row, loading the master first if needed.
    for (const QString &parameter : sqlParameterNames(query.sql)) {
        const auto declared = std::find_if(query.parameters.cbegin(), query.parameters.cend(), [&](const QueryParameter &p) {
            return p.name.compare(parameter, Qt::CaseInsensitive) == 0;
        });
        if (declared != query.parameters.cend() && !declared->expression.trimmed().isEmpty()) {
            parameters.emplace_back(parameter, evaluateText(declared->expression));
        } else if (variables_.contains(parameter.toLower())) {
            parameters.emplace_back(parameter, identifier(parameter, true));
        } else if (!query.master.isEmpty()) {
            const Dataset &master = dataset(query.master);
            parameters.emplace_back(parameter, master.cell(rows_.value(&master, 0), master.columnIndex(parameter)));
        } else {
            throw ReportError(QStringLiteral("EDatabaseError"),
                              QStringLiteral("%1: parameter '%2' has no value").arg(query.name, parameter));
        }
    }
    return parameters;
}

const Dataset &ReportContext::dataset(const QString &name)
{
    // The exact spelling is tried first, then lower case; a hit under lower case is registered
    // under this spelling too.
    if (const Dataset *known = datasetsByName_.value(name))
        return *known;
    const QString key = name.toLower();
    if (const Dataset *loaded = datasetsByName_.value(key)) {
        datasetsByName_.insert(name, loaded);
        return *loaded;
    }
    const QueryDeclaration &declaration = query(name);
    Parameters parameters = parameterValues(declaration);
    datasets_.push_back(std::make_unique<Dataset>(
        connection().run(declaration.name, declaration.sql, parameters, limits::kQueryBytes - queryBytes_)));
    queryBytes_ += datasets_.back()->bytes;
    const Dataset *result = datasets_.back().get();
    // The parameters used are kept for refresh to compare against.
    parametersUsed_.insert(result, std::move(parameters));
    datasetsByName_.insert(key, result);
    datasetsByName_.insert(name, result);
    return *result;
}

void ReportContext::refresh(const QString &name)
{
    const Dataset &current = dataset(name);
    const QueryDeclaration &declaration = query(name);
    Parameters parameters = parameterValues(declaration);
    const Parameters &used = parametersUsed_[&current];
    // Same count and, pair by pair, the same kind of value with the same text; names are not
    // compared, and on a match nothing is rerun and the row is kept.
    const bool same = std::equal(parameters.cbegin(), parameters.cend(), used.cbegin(), used.cend(), [](const auto &a, const auto &b) {
        return a.second.index() == b.second.index() && toText(a.second) == toText(b.second);
    });
    if (same)
        return;
    auto stored = std::find_if(datasets_.begin(), datasets_.end(), [&current](const auto &d) { return d.get() == &current; });
    // The earlier result is still held while the new one is read.
    Dataset next = connection().run(declaration.name, declaration.sql, parameters, limits::kQueryBytes - queryBytes_);
    queryBytes_ += next.bytes - (*stored)->bytes;
    **stored = std::move(next);
    // The new rows are read from the first again.
    rows_.remove(&current);
    parametersUsed_[&current] = std::move(parameters);
}

}  // namespace pagecast
