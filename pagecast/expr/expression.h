#pragma once

#include "pagecast/expr/value.h"

#include <QString>

#include <memory>
#include <vector>

// The report's expression language: Pascal operators and precedence, string
// literals in single quotes, <DataSet."field"> and <Variable> references.
namespace pagecast {

struct Node {
    enum class Kind { Literal, Identifier, Field, Unary, Binary, Call, List };
    Kind kind = Kind::Literal;
    Value literal;
    QString name;   // identifier, function, operator or dataset
    QString field;  // Field: the field name
    bool bracketed = false;  // Identifier written as <name>: a report variable before anything built in
    std::vector<std::unique_ptr<Node>> children;
    int height = 1;  // levels from here down: what evaluating it, and freeing it, recurse through
};

using Expression = std::shared_ptr<const Node>;

// Raises ReportError("EParserError") on a malformed text.
Expression parseExpression(const QString &text);

bool isAggregateName(const QString &name);

}  // namespace pagecast
