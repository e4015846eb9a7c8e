/*
 * Evaluates report expressions through a ReportContext built on a layout with four variables and a
 * fixed clock. It compares the results as text and checks the error kinds raised for bad input.
 * Further tests cover the nesting limits of the parser, including limits that build up across
 * chains of variables, how memo text is split around delimiters, and how displayText applies a
 * memo's display format to a value.
 */
#include "pagecast/engine/memo_text.h"
#include "pagecast/engine/report_context.h"
#include "pagecast/expr/report_error.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace pagecast {
namespace {

class Expressions : public ::testing::Test {
protected:
    // Names match case-insensitively: <shop> finds Shop and <Total> finds total. total reads shop,
    // so it gives 1 * 10 + 0.5 = 10.5. loop refers to itself and raises an error.
    static ReportLayout variablesLayout()
    {
        ReportLayout layout;
        layout.variables = {{QStringLiteral("Shop"), QStringLiteral("1")},
                            {QStringLiteral("date"), QStringLiteral("'2011-10-29'")},
                            {QStringLiteral("total"), QStringLiteral("<shop> * 10 + 0.5")},
                            {QStringLiteral("loop"), QStringLiteral("<loop> + 1")}};
        return layout;
    }

    QString text(const char *expression) { return toText(context_.evaluateText(QString::fromUtf8(expression))); }

    ReportLayout layout_ = variablesLayout();
    // A fixed clock makes Date, Time and Now give set text, for example Date gives 2026-12-12.
    ReportContext context_{layout_, QDateTime(QDate(2026, 12, 12), QTime(8, 5, 9))};
};

struct ExpressionCase {
    const char *expression;
    const char *text;
};

class ExpressionValues : public Expressions, public ::testing::WithParamInterface<ExpressionCase> {};

TEST_P(ExpressionValues, EvaluateToTheirText)
{
    EXPECT_EQ(text(GetParam().expression), QString::fromUtf8(GetParam().text)) << GetParam().expression;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpressionValues,
    ::testing::Values(
        ExpressionCase{"1 + 2 * 3", "7"}, ExpressionCase{"(1 + 2) * 3", "9"}, ExpressionCase{"7 / 2", "3.5"},
        ExpressionCase{"7 div 2", "3"}, ExpressionCase{"7 mod 2", "1"}, ExpressionCase{"-2 * -3", "6"},
        ExpressionCase{"'a' + 'b'", "ab"}, ExpressionCase{"'It''s'", "It's"},
        ExpressionCase{"'A' + #13#10 + 'B'", "A\r\nB"}, ExpressionCase{"'10' + 5", "15"},
        ExpressionCase{"'x' + 5", "x5"}, ExpressionCase{"IIF(2 > 1, 'yes', 'no')", "yes"},
        ExpressionCase{"IIF(0 <> 0, 1 / 0, 5)", "5"}, ExpressionCase{"(1 < 2) and not (3 < 2)", "True"},
        ExpressionCase{"(1 > 2) or ('b' >= 'a')", "True"}, ExpressionCase{"'abc' <> 'abc'", "False"},
        ExpressionCase{"FormatFloat('#,##0.00', 1234567.005)", "1,234,567.01"},
        ExpressionCase{"FormatFloat('0.00', 2.675)", "2.68"}, ExpressionCase{"FormatFloat('0.###', 2.5)", "2.5"},
        ExpressionCase{"FormatFloat('0.00;(0.00)', -3)", "(3.00)"}, ExpressionCase{"FormatFloat('#.##', 0)", ""},
        ExpressionCase{"FormatFloat('0.00', -0.001)", "0.00"},
        ExpressionCase{"FormatDateTime('yyyy-mm-dd hh:nn', StrToDateTime('2011-10-29 08:05:00'))", "2011-10-29 08:05"},
        ExpressionCase{"FormatDateTime('yyyy\"年\"m\"月\"d\"日\"', Now)", "2026年12月12日"},
        ExpressionCase{"FormatDateTime('yy/mm/dd', Date + 1)", "26-12-13"},
        ExpressionCase{"Date", "2026-12-12"}, ExpressionCase{"Time", "08:05:09"},
        ExpressionCase{"Copy('abcdef', 2, 3)", "bcd"}, ExpressionCase{"Copy('abc', 5, 1)", ""},
        ExpressionCase{"Length('中文ab')", "4"}, ExpressionCase{"Trim('  x ')", "x"},
        ExpressionCase{"UpperCase('abc') + LowerCase('D')", "ABCd"}, ExpressionCase{"Pos('c', 'abc')", "3"},
        ExpressionCase{"IntToStr(42) + '件'", "42件"}, ExpressionCase{"FloatToStr(0.1 + 0.2)", "0.3"},
        ExpressionCase{"StrToInt('12') + StrToFloat('0.5')", "12.5"}, ExpressionCase{"Round(2.5) + Round(3.5)", "6"},
        ExpressionCase{"Trunc(-2.7)", "-2"}, ExpressionCase{"Abs(-3)", "3"},
        ExpressionCase{"Format('%2.2f元', [3.14159])", "3.14元"}, ExpressionCase{"Format('%d-%s', [7, 'x'])", "7-x"},
        ExpressionCase{"Format('%.2n', [1234.5])", "1,234.50"}, ExpressionCase{"ChineseMoney(12.5)", "壹拾贰元伍角整"},
        ExpressionCase{"<shop>", "1"}, ExpressionCase{"SHOP * 2", "2"}, ExpressionCase{"<date>", "2011-10-29"},
        ExpressionCase{"<Total>", "10.5"}, ExpressionCase{"<shop><2", "True"},
        // Whole numbers past 64 bits go on as floating values instead of wrapping or trapping.
        ExpressionCase{"9223372036854775807 - 1", "9223372036854775806"},
        ExpressionCase{"9223372036854775807 + 1", "9.22337203685478e+18"},
        ExpressionCase{"-9223372036854775807 - 2", "-9.22337203685478e+18"},
        ExpressionCase{"3037000500 * 3037000500", "9.22337203700025e+18"},
        ExpressionCase{"-(-9223372036854775807 - 1)", "9.22337203685478e+18"},
        ExpressionCase{"Abs(-9223372036854775807 - 1)", "9.22337203685478e+18"},
        ExpressionCase{"(-9223372036854775807 - 1) div -1", "9.22337203685478e+18"},
        ExpressionCase{"(-9223372036854775807 - 1) mod -1", "0"}, ExpressionCase{"Round(1e20)", "1e+20"},
        ExpressionCase{"Trunc(-1e300)", "-1e+300"}));

// kind is the expected ReportError kind text.
struct FailureCase {
    const char *expression;
    const char *kind;
};

class ExpressionFailures : public Expressions, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ExpressionFailures, RaiseAnErrorOfTheirKind)
{
    try {
        text(GetParam().expression);
        FAIL() << "no error for " << GetParam().expression;
    } catch (const ReportError &error) {
        EXPECT_EQ(error.kind, QString::fromUtf8(GetParam().kind)) << error.message.toStdString();
    }
}

// An unknown function and an unknown name both give Exception, while a wrong argument count gives
// EParserError. SUM outside any band, and a field of a dataset the context lacks, are refused.
// Values past the integer or date range give EConvertError.
INSTANTIATE_TEST_SUITE_P(Cases, ExpressionFailures,
                         ::testing::Values(FailureCase{"1 / 0", "EZeroDivide"}, FailureCase{"5 div 0", "EDivByZero"},
                                           FailureCase{"Nope(1)", "Exception"}, FailureCase{"nosuchname", "Exception"},
                                           FailureCase{"1 +", "EParserError"}, FailureCase{"'open", "EParserError"},
                                           FailureCase{"Copy('a')", "EParserError"},
                                           FailureCase{"StrToInt('x')", "EConvertError"},
                                           FailureCase{"<loop>", "Exception"}, FailureCase{"SUM(1)", "Exception"},
                                           FailureCase{"<q.\"field\">", "EDatabaseError"},
                                           FailureCase{"IntToStr(1e19)", "EConvertError"},
                                           FailureCase{"Date + 1e300", "EConvertError"},
                                           FailureCase{"ChineseMoney(StrToFloat('inf'))", "EConvertError"}));

TEST_F(Expressions, NestingDeepEnoughToExhaustTheStackIsRefused)
{
    // 100,000 levels must end in a ReportError rather than overflowing the stack, while 50 levels
    // still evaluate.
    const QString deep = QString(100000, u'(') + u'1' + QString(100000, u')');
    EXPECT_THROW(context_.evaluateText(deep), ReportError);
    EXPECT_EQ(toText(context_.evaluateText(QString(50, u'(') + u'1' + QString(50, u')'))), QStringLiteral("1"));
}

// 60,000 terms fit one command-line argument; each operator adds a level to the tree.
TEST_F(Expressions, AChainOfOperatorsTooLongForTheStackIsRefusedInOneShortLine)
{
    const struct {
        const char *what;
        QString expression;
    } refused[] = {
        {"sum", u"1"_s + QString(u"+1"_s).repeated(60000)},
        {"product", u"1"_s + QString(u"*1"_s).repeated(60000)},
        {"signs", QString(u"-"_s).repeated(60000) + u"1"_s},
        {"calls", QString(u"Abs("_s).repeated(300) + u"1"_s + QString(300, u')')},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.what);
        try {
            context_.evaluateText(c.expression);
            ADD_FAILURE() << "no error";
        } catch (const ReportError &error) {
            EXPECT_EQ(error.kind, u"EParserError"_s);
            // A short message means the refused expression is not echoed back.
            EXPECT_LT(error.message.size(), 300);
        }
    }
    // 200 terms stay well within the limit and sum to 201.
    EXPECT_EQ(text(QString(u"1"_s + QString(u"+1"_s).repeated(200)).toUtf8().constData()), u"201"_s);
}

// Each variable's expression is within the parser's depth; a chain of them stacks the levels.
TEST(VariableChains, LevelsAreCountedAcrossTheVariablesAChainGoesThrough)
{
    // Each of v1 to v5 is 60 signs and a reference to the next, so reaching v6 from v1 goes
    // through five such links, and from v2 through four. The w chain has 100,000 links of a single
    // reference each.
    const QString signs(60, u'-');  // an even number keeps the value
    ReportLayout layout;
    for (int i = 1; i <= 5; ++i)
        layout.variables.push_back({u"v%1"_s.arg(i), signs + u"<v%1>"_s.arg(i + 1)});
    layout.variables.push_back({u"v6"_s, u"7"_s});
    const int links = 100000;
    for (int i = 1; i < links; ++i)
        layout.variables.push_back({u"w%1"_s.arg(i), u"<w%1>"_s.arg(i + 1)});
    layout.variables.push_back({u"w%1"_s.arg(links), u"1"_s});
    ReportContext context(layout, QDateTime(QDate(2026, 12, 12), QTime(9, 0)));

    EXPECT_EQ(toText(context.evaluateText(u"<v2>"_s)), u"7"_s) << "four links of 61 levels fit";
    for (const QString &deep : {u"<v1>"_s, u"<w1>"_s}) {
        SCOPED_TRACE(deep.toStdString());
        try {
            context.evaluateText(deep);
            ADD_FAILURE() << "no error";
        } catch (const ReportError &error) {
            EXPECT_EQ(error.kind, u"EParserError"_s);
        }
    }
    // Evaluating v2 again after the refusals must still succeed, so no depth is left over from
    // them.
    EXPECT_EQ(toText(context.evaluateText(u"<v2>"_s)), u"7"_s) << "a refused chain leaves nothing counted";
}

TEST(MemoText, CutsExpressionsAtMatchingDelimitersOutsideQuotes)
{
    const std::vector<MemoPart> parts =
        splitMemoText(QStringLiteral("共[a]项 [IIF(x, '[b]', 'c')] [] end"), QStringLiteral("["), QStringLiteral("]"));
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0].text, QStringLiteral("共"));
    EXPECT_TRUE(parts[1].isExpression);
    EXPECT_EQ(parts[1].text, QStringLiteral("a"));
    EXPECT_EQ(parts[2].text, QStringLiteral("项 "));
    EXPECT_EQ(parts[3].text, QStringLiteral("IIF(x, '[b]', 'c')"));
    EXPECT_EQ(parts[4].text, QStringLiteral(" [] end"));
    EXPECT_FALSE(parts[4].isExpression);
}

struct DisplayCase {
    Value value;
    DisplayFormat::Kind kind;
    const char *format;
    const char *separator;
    bool hideZeros;
    const char *text;
};

class DisplayFormats : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayFormats, ShowValuesThroughTheMemoFormat)
{
    const DisplayCase &c = GetParam();
    const DisplayFormat format{c.kind, QString::fromUtf8(c.format), QString::fromUtf8(c.separator)};
    EXPECT_EQ(displayText(c.value, format, c.hideZeros), QString::fromUtf8(c.text));
}

using DK = DisplayFormat::Kind;

// With separator "," the picture "#,##0.00" gives 1,234,50, so the separator stands in for the
// decimal point. hideZeros turns 0 into empty text. A string that is not a number passes through
// unchanged. A date-time string is parsed before formatting. true picks the second of the two
// comma-separated words, and a null value gives empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayFormats,
    ::testing::Values(DisplayCase{Value(1234.5), DK::Numeric, "%2.2f", "", false, "1234.50"},
                      DisplayCase{Value(1234.5), DK::Numeric, "%2.2n", "", false, "1,234.50"},
                      DisplayCase{Value(1234.5), DK::Numeric, "#,##0.00", ",", false, "1,234,50"},
                      DisplayCase{Value(qint64(0)), DK::Numeric, "%2.2f", "", true, ""},
                      DisplayCase{Value(QStringLiteral("abc")), DK::Numeric, "%2.2f", "", false, "abc"},
                      DisplayCase{Value(QStringLiteral("2026-12-12 09:15:02")), DK::DateTime, "yyyy-mm-dd", "", false,
                                  "2026-12-12"},
                      DisplayCase{Value(true), DK::Boolean, "否,是", "", false, "是"},
                      DisplayCase{Value(NullValue{}), DK::Numeric, "%2.2f", "", false, ""},
                      DisplayCase{Value(2.0), DK::Text, "", "", false, "2"}));

}  // namespace
}  // namespace pagecast
