#pragma once

#include "pagecast/expr/expression.h"
#include "pagecast/expr/value.h"

#include <QDateTime>
#include <QString>

namespace pagecast {

// What an expression can see: variables, dataset fields, band aggregates, the clock.
class ExpressionContext {
public:
    virtual ~ExpressionContext() = default;
    // An identifier that is not a function: a report or system variable.
    virtual Value identifier(const QString &name, bool bracketed) = 0;
    // A Field node: node.name is the dataset, node.field the field.
    virtual Value field(const Node &reference) = 0;
    // The running value of a band aggregate call such as SUM(<q."je">, MasterData1).
    virtual Value aggregate(const Node &call) = 0;
    virtual QDateTime now() const = 0;
};

Value evaluate(const Node &node, ExpressionContext &context);

// Plain functions (everything but IIF and the aggregates); nullopt for an unknown name.
std::optional<Value> callFunction(const QString &name, const std::vector<Value> &arguments, const QDateTime &now);

}  // namespace pagecast
