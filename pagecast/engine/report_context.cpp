#include "pagecast/engine/report_context.h"

#include "pagecast/data/connection_target.h"
#include "pagecast/expr/report_error.h"

namespace pagecast {

ReportContext::ReportContext(const ReportLayout &layout, QDateTime now) : layout_(layout), now_(std::move(now))
{
    for (const ReportVariable &variable : layout.variables) {
        const QString key = variable.name.toLower();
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
    expressions_.insert(text, expression);
    return expression;
}

Value ReportContext::evaluateText(const QString &text)
{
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
        if (evaluating_.contains(key))
            throw ReportError(QStringLiteral("Exception"), QStringLiteral("Variable '%1' refers to itself").arg(name));
        evaluating_.insert(key);
        try {
            Value value = evaluateText(*variable);
            evaluating_.remove(key);
            return value;
        } catch (...) {
            evaluating_.remove(key);
            throw;
        }
    }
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
    auto found = fieldCells_.constFind(&reference);
    if (found == fieldCells_.constEnd()) {
        const Dataset &data = dataset(reference.name);
        found = fieldCells_.insert(&reference, {&data, data.columnIndex(reference.field)});
    }
    return found->dataset->cell(rows_.value(found->dataset, 0), found->column);
}

Value ReportContext::aggregate(const Node &call)
{
    if (!aggregateSource_)
        throw ReportError(QStringLiteral("Exception"), QStringLiteral("%1 is allowed only in a band").arg(call.name));
    return aggregateSource_(call);
}

StoreConnection &ReportContext::connection()
{
    if (!connection_) {
        const QString dns = variables_.contains(QStringLiteral("dns")) ? toText(identifier(QStringLiteral("dns"), true)) : QString();
        connection_ = std::make_unique<StoreConnection>(connectionTargetFor(dns));
    }
    return *connection_;
}

const Dataset &ReportContext::dataset(const QString &name)
{
    if (const Dataset *known = datasetsByName_.value(name))
        return *known;
    const QString key = name.toLower();
    if (const Dataset *loaded = datasetsByName_.value(key)) {
        datasetsByName_.insert(name, loaded);
        return *loaded;
    }
    const auto query = std::find_if(layout_.queries.cbegin(), layout_.queries.cend(),
                                    [&key](const QueryDeclaration &q) { return q.name.toLower() == key; });
    if (query == layout_.queries.cend())
        throw ReportError(QStringLiteral("EDatabaseError"), QStringLiteral("Dataset '%1' is not declared in the layout").arg(name));

    std::vector<std::pair<QString, Value>> parameters;
    for (const QString &parameter : sqlParameterNames(query->sql)) {
        const auto declared = std::find_if(query->parameters.cbegin(), query->parameters.cend(), [&](const QueryParameter &p) {
            return p.name.compare(parameter, Qt::CaseInsensitive) == 0;
        });
        if (declared != query->parameters.cend() && !declared->expression.trimmed().isEmpty())
            parameters.emplace_back(parameter, evaluateText(declared->expression));
        else if (variables_.contains(parameter.toLower()))
            parameters.emplace_back(parameter, identifier(parameter, true));
        else
            throw ReportError(QStringLiteral("EDatabaseError"),
                              QStringLiteral("%1: parameter '%2' has no value").arg(query->name, parameter));
    }
    datasets_.push_back(std::make_unique<Dataset>(connection().run(query->name, query->sql, parameters)));
    const Dataset *result = datasets_.back().get();
    datasetsByName_.insert(key, result);
    datasetsByName_.insert(name, result);
    return *result;
}

}  // namespace pagecast
