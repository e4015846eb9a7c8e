/*
 * Parses expression text into a Node tree in two passes. Lexer scans the whole text into a Token
 * vector that ends with an End token. Parser then walks that vector by recursive descent over
 * Pascal-style precedence: relation (one comparison), then sum (+, -, or, xor), then product (*,
 * /, div, mod, and), then unary, then primary. Every lexical or syntax failure raises
 * ReportError("EParserError") and quotes at most the first 200 characters of the text. Tree height
 * and unary nesting are both capped at kMaxDepth.
 */
#include "pagecast/expr/expression.h"

#include "pagecast/expr/report_error.h"

#include <QRegularExpression>

#include <algorithm>

namespace pagecast {

namespace {

struct Token {
    enum class Kind { End, Number, Text, Name, Reference, QuotedName, Symbol };
    Kind kind = Kind::End;
    QString text;
    QString field;  // Reference: the field of <DataSet."field">
    // Number: qint64 for plain digits that fit in 64 bits, otherwise double.
    Value number;
};

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
// # may appear inside a name but not at its start, since a leading # begins a character code.
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#'; }

class Lexer {
public:
    explicit Lexer(const QString &text) : text_(text) {}

    std::vector<Token> tokens()
    {
        std::vector<Token> result;
        while (true) {
            skipBlanks();
            if (pos_ >= text_.size()) {
                // A default-constructed Token is the End sentinel. It always closes the vector, so
                // the parser can peek one token past any non-End token.
                result.push_back({});
                return result;
            }
            result.push_back(next());
        }
    }

private:
    void skipBlanks()
    {
        while (pos_ < text_.size() && text_.at(pos_).isSpace())
            ++pos_;
    }

    [[noreturn]] void fail(const QString &what) const
    {
        // A request's expression may be a whole command line long; the line names its start.
        constexpr qsizetype kQuoted = 200;
        const QString quoted = text_.size() > kQuoted ? text_.left(kQuoted) + QStringLiteral("...") : text_;
        throw ReportError(QStringLiteral("EParserError"),
                          QStringLiteral("%1 in expression \"%2\"").arg(what, quoted));
    }

    Token next()
    {
        const QChar c = text_.at(pos_);
        // .5 starts a number, but a lone '.' becomes a symbol, as used in DataSet."field".
        if (c.isDigit() || (c == u'.' && pos_ + 1 < text_.size() && text_.at(pos_ + 1).isDigit()))
            return numberToken();
        if (c == u'\'' || c == u'#')
            return textToken();
        // < is tried first as a reference and falls through to a symbol when the pattern does not
        // match at this position. Written without spaces, a<b>c is therefore read as the reference
        // <b>, not as comparisons.
        if (c == u'<') {
            if (auto reference = referenceToken())
                return *reference;
        }
        if (c == u'"')
            return quotedNameToken();
        if (isNameStart(c)) {
            const qsizetype start = pos_;
            while (pos_ < text_.size() && isNamePart(text_.at(pos_)))
                ++pos_;
            return {Token::Kind::Name, text_.mid(start, pos_ - start), {}, {}};
        }
        // Two-character symbols are matched before single characters, so <> is never split into <
        // and >.
        for (const QStringView pair : {u"<>", u"<=", u">="}) {
            if (QStringView(text_).mid(pos_).startsWith(pair)) {
                pos_ += 2;
                return {Token::Kind::Symbol, pair.toString(), {}, {}};
            }
        }
        if (QStringLiteral("()+-*/=<>,.[]").contains(c)) {
            ++pos_;
            return {Token::Kind::Symbol, QString(c), {}, {}};
        }
        fail(QStringLiteral("Unexpected character '%1'").arg(c));
    }

    Token numberToken()
    {
        const qsizetype start = pos_;
        bool isFloat = false;
        while (pos_ < text_.size() && (text_.at(pos_).isDigit() || text_.at(pos_) == u'.')) {
            isFloat |= text_.at(pos_) == u'.';
            ++pos_;
        }
        if (pos_ < text_.size() && (text_.at(pos_) == u'e' || text_.at(pos_) == u'E')) {
            isFloat = true;
            ++pos_;
            if (pos_ < text_.size() && (text_.at(pos_) == u'+' || text_.at(pos_) == u'-'))
                ++pos_;
            while (pos_ < text_.size() && text_.at(pos_).isDigit())
                ++pos_;
        }
        const QString digits = text_.mid(start, pos_ - start);
        Token token{Token::Kind::Number, digits, {}, {}};
        bool ok = false;
        // A digit run too long for qint64, such as 12345678901234567890, fails toLongLong and
        // falls back to a double.
        if (!isFloat) {
            const qint64 whole = digits.toLongLong(&ok);
            if (ok) {
                token.number = whole;
                return token;
            }
        }
        const double value = digits.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("Bad number '%1'").arg(digits));
        token.number = value;
        return token;
    }

    // 'it''s' and #13#10 pieces run together into one text.
    Token textToken()
    {
        QString value;
        while (pos_ < text_.size()) {
            const QChar c = text_.at(pos_);
            if (c == u'\'') {
                ++pos_;
                while (true) {
                    if (pos_ >= text_.size())
                        fail(QStringLiteral("Unterminated string"));
                    if (text_.at(pos_) == u'\'') {
                        if (pos_ + 1 < text_.size() && text_.at(pos_ + 1) == u'\'') {
                            value += u'\'';
                            pos_ += 2;
                            continue;
                        }
                        ++pos_;
                        break;
                    }
                    value += text_.at(pos_++);
                }
            } else if (c == u'#') {
                const qsizetype start = ++pos_;
                while (pos_ < text_.size() && text_.at(pos_).isDigit())
                    ++pos_;
                if (pos_ == start)
                    fail(QStringLiteral("Character code expected"));
                // The decimal code becomes one UTF-16 code unit: #65 gives A.
                value += QChar(text_.mid(start, pos_ - start).toUShort());
            } else {
                break;
            }
        }
        return {Token::Kind::Text, value, {}, {}};
    }

    std::optional<Token> referenceToken()
    {
        // Matches <Name>, <DataSet."field"> and <DataSet.field>. The dataset part may hold spaces
        // and #; it is matched lazily, so the first '.' followed by a field ends it, and it is
        // trimmed afterwards.
        static const QRegularExpression pattern(
            QStringLiteral(R"re(<([\p{L}_][\p{L}\p{N}_# ]*?)(?:\.(?:"([^"]*)"|([\p{L}_][\p{L}\p{N}_]*)))?>)re"));
        const QRegularExpressionMatch match =
            pattern.match(text_, pos_, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch())
            return std::nullopt;
        pos_ = match.capturedEnd();
        // isNull tells an unmatched quoted group apart from a matched empty one; if neither field
        // form matched, field stays empty.
        const QString field = match.captured(2).isNull() ? match.captured(3) : match.captured(2);
        return Token{Token::Kind::Reference, match.captured(1).trimmed(), field, {}};
    }

    Token quotedNameToken()
    {
        // The quoted name runs to the next double quote, with no escape for a quote inside it.
        const qsizetype end = text_.indexOf(u'"', pos_ + 1);
        if (end < 0)
            fail(QStringLiteral("Unterminated field name"));
        Token token{Token::Kind::QuotedName, text_.mid(pos_ + 1, end - pos_ - 1), {}, {}};
        pos_ = end + 1;
        return token;
    }

    // Only a reference is held, so the scanned QString must outlive the Lexer; Parser uses it as a
    // temporary in its constructor.
    const QString &text_;
    qsizetype pos_ = 0;
};

std::unique_ptr<Node> makeNode(Node::Kind kind, QString name = {})
{
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->name = std::move(name);
    return node;
}

class Parser {
public:
    // Lexing runs entirely in the constructor, so lexical errors are raised before any parsing
    // starts.
    explicit Parser(const QString &text) : text_(text), tokens_(Lexer(text).tokens()) {}

    std::unique_ptr<Node> parse()
    {
        auto node = relation();
        // Leftover tokens after a complete expression fail here: '1 2' stops at 'Unexpected '2''.
        if (current().kind != Token::Kind::End)
            fail(QStringLiteral("Unexpected '%1'").arg(current().text));
        return node;
    }

private:
    const Token &current() const { return tokens_[index_]; }

    bool isSymbol(QStringView symbol) const
    {
        return current().kind == Token::Kind::Symbol && current().text == symbol;
    }

    bool isWord(QStringView word) const
    {
        // Keywords such as and, div and not match case-insensitively.
        return current().kind == Token::Kind::Name && current().text.compare(word, Qt::CaseInsensitive) == 0;
    }

    void expect(QStringView symbol)
    {
        if (!isSymbol(symbol))
            fail(QStringLiteral("'%1' expected").arg(symbol));
        ++index_;
    }

    [[noreturn]] void fail(const QString &what) const
    {
        // A request's expression may be a whole command line long; the line names its start.
        constexpr qsizetype kQuoted = 200;
        const QString quoted = text_.size() > kQuoted ? text_.left(kQuoted) + QStringLiteral("...") : text_;
        throw ReportError(QStringLiteral("EParserError"),
                          QStringLiteral("%1 in expression \"%2\"").arg(what, quoted));
    }

    std::unique_ptr<Node> binary(QString op, std::unique_ptr<Node> left, std::unique_ptr<Node> right)
    {
        auto node = makeNode(Node::Kind::Binary, std::move(op));
        node->children.push_back(std::move(left));
        node->children.push_back(std::move(right));
        return measured(std::move(node));
    }

    // A flat chain of operators ("1+1+1+...") builds a tree as tall as it is long; evaluating
    // or freeing one that fits a command line would exhaust the stack, so it is refused here.
    std::unique_ptr<Node> measured(std::unique_ptr<Node> node)
    {
        // Height is one more than the tallest child. 1+1+1 builds left-deep: each leaf is 1, (1+1)
        // is 2 and ((1+1)+1) is 3. A chain of n operators reaches n+1, so the 256th operator
        // fails.
        for (const std::unique_ptr<Node> &child : node->children)
            node->height = std::max(node->height, child->height + 1);
        if (node->height > kMaxDepth)
            fail(QStringLiteral("Expression nested too deeply"));
        return node;
    }

    // A relation allows only one comparison, so a = b = c fails at the second '='. Comparisons
    // bind loosest, which makes a = 1 and b = 2 parse its right side as 1 and b and then fail at
    // the next '='; each comparison needs parentheses.
    std::unique_ptr<Node> relation()
    {
        auto left = sum();
        // The order of this list does not matter, because the lexer has already made <>, <= and >=
        // single tokens.
        for (const QStringView op : {u"=", u"<>", u"<=", u">=", u"<", u">"}) {
            if (isSymbol(op)) {
                ++index_;
                return binary(op.toString(), std::move(left), sum());
            }
        }
        return left;
    }

    std::unique_ptr<Node> sum()
    {
        auto left = product();
        while (true) {
            if (isSymbol(u"+") || isSymbol(u"-")) {
                const QString op = current().text;
                ++index_;
                left = binary(op, std::move(left), product());
            } else if (isWord(u"or") || isWord(u"xor")) {
                // Word operators are stored lowercase, which is the form the evaluator compares
                // against.
                const QString op = current().text.toLower();
                ++index_;
                left = binary(op, std::move(left), product());
            } else {
                return left;
            }
        }
    }

    std::unique_ptr<Node> product()
    {
        auto left = unary();
        while (true) {
            if (isSymbol(u"*") || isSymbol(u"/")) {
                const QString op = current().text;
                ++index_;
                left = binary(op, std::move(left), unary());
            } else if (isWord(u"div") || isWord(u"mod") || isWord(u"and")) {
                const QString op = current().text.toLower();
                ++index_;
                left = binary(op, std::move(left), unary());
            } else {
                return left;
            }
        }
    }

    // Variable values come from the command line: a nesting deep enough to exhaust the
    // stack is refused instead.
    std::unique_ptr<Node> unary()
    {
        // depth_ counts the unary calls on the current recursion path, including those reached
        // through parentheses. Parentheses add no node, so measured cannot see ((((1)))); this
        // counter catches it. After a failure the count is left as is, because the exception
        // discards the parser.
        if (++depth_ > kMaxDepth)
            fail(QStringLiteral("Expression nested too deeply"));
        std::unique_ptr<Node> node;
        if (isSymbol(u"-") || isSymbol(u"+") || isWord(u"not")) {
            const QString op = current().text.toLower();
            ++index_;
            node = makeNode(Node::Kind::Unary, op);
            node->children.push_back(unary());
            node = measured(std::move(node));
        } else {
            node = primary();
        }
        --depth_;
        return node;
    }

    std::unique_ptr<Node> primary()
    {
        const Token token = current();
        switch (token.kind) {
        case Token::Kind::Number:
        case Token::Kind::Text: {
            ++index_;
            auto node = makeNode(Node::Kind::Literal);
            // A text literal becomes a QString; a number keeps the qint64 or double the lexer
            // chose.
            node->literal = token.kind == Token::Kind::Text ? Value(token.text) : token.number;
            return node;
        }
        case Token::Kind::Reference: {
            ++index_;
            // A reference with no field, such as <Name>, becomes an identifier flagged bracketed.
            if (token.field.isEmpty()) {
                auto node = makeNode(Node::Kind::Identifier, token.text);
                node->bracketed = true;
                return node;
            }
            auto node = makeNode(Node::Kind::Field, token.text);
            node->field = token.field;
            return node;
        }
        case Token::Kind::Name:
            return named();
        case Token::Kind::Symbol:
            if (token.text == u"(") {
                ++index_;
                auto inner = relation();
                expect(u")");
                // Parentheses produce no node and only shape the tree.
                return inner;
            }
            if (token.text == u"[") {
                ++index_;
                auto list = makeNode(Node::Kind::List);
                // [] gives an empty list; otherwise the elements are comma-separated relations.
                list->children = arguments(u"]");
                return measured(std::move(list));
            }
            break;
        default:
            break;
        }
        fail(token.kind == Token::Kind::End ? QStringLiteral("Expression expected")
                                            : QStringLiteral("Unexpected '%1'").arg(token.text));
    }

    // Accepts an empty argument list. A trailing comma, as in f(1,), fails when relation meets the
    // closing symbol.
    std::vector<std::unique_ptr<Node>> arguments(QStringView close)
    {
        std::vector<std::unique_ptr<Node>> result;
        if (isSymbol(close)) {
            ++index_;
            return result;
        }
        while (true) {
            result.push_back(relation());
            if (isSymbol(close)) {
                ++index_;
                return result;
            }
            expect(u",");
        }
    }

    std::unique_ptr<Node> named()
    {
        const QString name = current().text;
        ++index_;
        // True and False are bool literals in any letter case, so a bare name can never refer to a
        // variable with either name.
        if (name.compare(u"True", Qt::CaseInsensitive) == 0 || name.compare(u"False", Qt::CaseInsensitive) == 0) {
            auto node = makeNode(Node::Kind::Literal);
            node->literal = name.compare(u"True", Qt::CaseInsensitive) == 0;
            return node;
        }
        // Any name followed by '(' becomes a call; whether the function exists is checked only at
        // evaluation.
        if (isSymbol(u"(")) {
            ++index_;
            auto call = makeNode(Node::Kind::Call, name);
            call->children = arguments(u")");
            return measured(std::move(call));
        }
        // DataSet."field" without angle brackets
        if (isSymbol(u".") && tokens_[index_ + 1].kind == Token::Kind::QuotedName) {
            auto node = makeNode(Node::Kind::Field, name);
            node->field = tokens_[index_ + 1].text;
            index_ += 2;
            return node;
        }
        // A bare name becomes an identifier with bracketed left false.
        return makeNode(Node::Kind::Identifier, name);
    }

    // One limit serves both the tree height and the unary recursion depth.
    static constexpr int kMaxDepth = 256;

    const QString &text_;
    std::vector<Token> tokens_;
    std::size_t index_ = 0;
    int depth_ = 0;
};

}  // namespace

Expression parseExpression(const QString &text)
{
    return Parser(text).parse();
}

bool isAggregateName(const QString &name)
{
    // The five aggregate names match case-insensitively, so Sum and SUM are both aggregates.
    for (const QStringView aggregate : {u"sum", u"count", u"min", u"max", u"avg"}) {
        if (name.compare(aggregate, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

}  // namespace pagecast
