/*
 * Computes the Value of a parsed Node tree, leaving variables, dataset fields, band aggregates and
 * the clock to the caller's ExpressionContext. evaluate dispatches on the node kind. binary
 * short-circuits and/or on a bool left operand, then sends the pair to the comparisons, the
 * logical/bitwise operators or arithmetic. call handles aggregates and IIF before evaluating any
 * arguments, and passes the rest to callFunction. Mixed types follow one rule through bothNumeric,
 * and whole-number operations stay in qint64 until they would overflow.
 */
#include "pagecast/expr/evaluator.h"

#include "pagecast/expr/report_error.h"
#include "pagecast/expr/text_limit.h"

#include <QtNumeric>

#include <cmath>
#include <limits>

namespace pagecast {

namespace {

// Text meets number: a numeric text counts as its number, otherwise both are text.
bool bothNumeric(const Value &left, const Value &right)
{
    // A value counts as numeric if it is a number, bool, null or date-time. Any other value is
    // read as text and counts only when its trimmed content parses as a double: ' 12 ' counts,
    // 'abc' does not.
    auto numeric = [](const Value &v) {
        if (isNumber(v) || std::holds_alternative<bool>(v) || isNull(v) || isDateTime(v))
            return true;
        bool ok = false;
        std::get<QString>(v).trimmed().toDouble(&ok);
        return ok;
    };
    // Two texts are compared and joined as text even when both look numeric, so '10' < '9' is true
    // and '1' + '2' gives '12'.
    if (isText(left) && isText(right))
        return false;
    return numeric(left) && numeric(right);
}

// Integers, null and bool keep whole-number arithmetic; a double, date-time or text on either side
// switches the operation to floating point.
bool integral(const Value &v)
{
    return std::holds_alternative<qint64>(v) || isNull(v) || std::holds_alternative<bool>(v);
}

// A whole-number result past 64 bits is worked out in floating point instead of wrapping.
Value wholeArithmetic(QStringView op, qint64 a, qint64 b)
{
    qint64 result = 0;
    bool overflow = false;
    if (op == u"+")
        overflow = qAddOverflow(a, b, &result);
    else if (op == u"-")
        overflow = qSubOverflow(a, b, &result);
    else
        overflow = qMulOverflow(a, b, &result);
    if (!overflow)
        return result;
    // On overflow the same operation is redone in double: 2^62 + 2^62 overflows qint64 and returns
    // 2^63 as a double.
    return op == u"+" ? double(a) + double(b) : op == u"-" ? double(a) - double(b) : double(a) * double(b);
}

Value arithmetic(const QString &op, const Value &left, const Value &right)
{
    // When either side is non-numeric, + joins the two texts. The combined length goes through
    // requireTextLength before the string is built, so an oversized result raises instead of being
    // allocated.
    if (op == u"+" && !bothNumeric(left, right)) {
        const QString a = toText(left);
        const QString b = toText(right);
        requireTextLength(a.size() + b.size());
        return a + b;
    }
    if (op == u"+" || op == u"-") {
        // A date-time plus or minus a number moves it by that many days, fractions included,
        // through its day number. A date-time minus a date-time is not caught here and falls
        // through to a subtraction of both toNumber values.
        if (isDateTime(left) && !isDateTime(right)) {
            const double days = op == u"+" ? toNumber(right) : -toNumber(right);
            return fromDayNumber(dayNumber(std::get<QDateTime>(left)) + days);
        }
        if (integral(left) && integral(right))
            return wholeArithmetic(op, toInteger(left), toInteger(right));
        const double a = toNumber(left);
        const double b = toNumber(right);
        return op == u"+" ? a + b : a - b;
    }
    if (op == u"*") {
        if (integral(left) && integral(right))
            return wholeArithmetic(op, toInteger(left), toInteger(right));
        return toNumber(left) * toNumber(right);
    }
    // / always gives a double, even for two integers: 7 / 2 is 3.5.
    if (op == u"/") {
        const double divisor = toNumber(right);
        if (divisor == 0)
            throw ReportError(QStringLiteral("EZeroDivide"), QStringLiteral("Floating point division by zero"));
        return toNumber(left) / divisor;
    }
    // div and mod reach this point and convert both sides to integers. C++ truncates toward zero
    // and gives the remainder the dividend's sign, so -7 div 2 is -3 and -7 mod 2 is -1.
    const qint64 divisor = toInteger(right);
    if (divisor == 0)
        throw ReportError(QStringLiteral("EDivByZero"), QStringLiteral("Division by zero"));
    const qint64 dividend = toInteger(left);
    // The one quotient past 64 bits; the machine's division would trap on it.
    if (divisor == -1 && dividend == std::numeric_limits<qint64>::min())
        return op == u"div" ? Value(-double(dividend)) : Value(qint64(0));
    return op == u"div" ? dividend / divisor : dividend % divisor;
}

// Two nulls are equal. A null against a numeric value compares as a number; against text, both
// sides go through toText.
int compare(const Value &left, const Value &right)
{
    if (isNull(left) && isNull(right))
        return 0;
    if (bothNumeric(left, right)) {
        const double a = toNumber(left);
        const double b = toNumber(right);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    // QString::compare is case-sensitive here, so 'a' and 'A' are unequal.
    const int order = QString::compare(toText(left), toText(right));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

Value logical(const QString &op, const Value &left, const Value &right)
{
    // Two integers combine bitwise: 5 and 3 is 1, 5 or 3 is 7, 5 xor 3 is 6. Any other pair
    // combines as booleans.
    if (std::holds_alternative<qint64>(left) && std::holds_alternative<qint64>(right)) {
        const qint64 a = std::get<qint64>(left);
        const qint64 b = std::get<qint64>(right);
        return op == u"and" ? (a & b) : op == u"or" ? (a | b) : (a ^ b);
    }
    const bool a = toBool(left);
    const bool b = toBool(right);
    return op == u"and" ? (a && b) : op == u"or" ? (a || b) : (a != b);
}

Value binary(const Node &node, ExpressionContext &context)
{
    const QString &op = node.name;
    const Value left = evaluate(*node.children[0], context);
    // Short-circuiting happens only when the left side is an actual bool. An integer left side
    // always evaluates the right side, because the result may be bitwise.
    if (op == u"and" && std::holds_alternative<bool>(left) && !std::get<bool>(left))
        return false;
    if (op == u"or" && std::holds_alternative<bool>(left) && std::get<bool>(left))
        return true;
    const Value right = evaluate(*node.children[1], context);
    if (op == u"and" || op == u"or" || op == u"xor")
        return logical(op, left, right);
    if (op == u"=")
        return compare(left, right) == 0;
    if (op == u"<>")
        return compare(left, right) != 0;
    if (op == u"<")
        return compare(left, right) < 0;
    if (op == u">")
        return compare(left, right) > 0;
    if (op == u"<=")
        return compare(left, right) <= 0;
    if (op == u">=")
        return compare(left, right) >= 0;
    return arithmetic(op, left, right);
}

Value unary(const Node &node, ExpressionContext &context)
{
    const Value operand = evaluate(*node.children[0], context);
    // not on an integer flips its bits (not 0 is -1); on anything else it negates toBool.
    if (node.name == u"not") {
        if (const auto *i = std::get_if<qint64>(&operand))
            return ~*i;
        return !toBool(operand);
    }
    if (node.name == u"+")
        return operand;
    // Negating the minimum qint64 would overflow, so that value and every non-integer are negated
    // as a double.
    if (const auto *i = std::get_if<qint64>(&operand); i && *i != std::numeric_limits<qint64>::min())
        return -*i;
    return -toNumber(operand);
}

Value call(const Node &node, ExpressionContext &context)
{
    // Aggregates are tested first, and the context receives the whole unevaluated call node.
    if (isAggregateName(node.name))
        return context.aggregate(node);
    // Only the chosen branch is evaluated, so IIF(x <> 0, 1 / x, 0) is safe.
    if (node.name.compare(u"IIF", Qt::CaseInsensitive) == 0) {
        if (node.children.size() != 3)
            throw ReportError(QStringLiteral("EParserError"), QStringLiteral("IIF needs three arguments"));
        const bool condition = toBool(evaluate(*node.children[0], context));
        return evaluate(*node.children[condition ? 1 : 2], context);
    }
    // A List child, written as [..], is flattened into the arguments: Format('%s %s', [a, b])
    // reaches the function as three values.
    std::vector<Value> arguments;
    for (const auto &child : node.children) {
        if (child->kind == Node::Kind::List) {
            for (const auto &item : child->children)
                arguments.push_back(evaluate(*item, context));
        } else {
            arguments.push_back(evaluate(*child, context));
        }
    }
    // callFunction returns nullopt for a name it does not know, which turns into the
    // undeclared-identifier error below.
    if (auto result = callFunction(node.name, arguments, context.now()))
        return *result;
    throw ReportError(QStringLiteral("Exception"), QStringLiteral("Undeclared identifier: '%1'").arg(node.name));
}

}  // namespace

Value evaluate(const Node &node, ExpressionContext &context)
{
    switch (node.kind) {
    case Node::Kind::Literal:
        return node.literal;
    case Node::Kind::Identifier:
        return context.identifier(node.name, node.bracketed);
    case Node::Kind::Field:
        return context.field(node);
    case Node::Kind::Unary:
        return unary(node, context);
    case Node::Kind::Binary:
        return binary(node, context);
    case Node::Kind::Call:
        return call(node, context);
    case Node::Kind::List:
        // A List node is valid only as a call argument, where call flattens it; reaching here on
        // its own is an error.
        break;
    }
    throw ReportError(QStringLiteral("EParserError"), QStringLiteral("A list is allowed only as a Format argument"));
}

}  // namespace pagecast
