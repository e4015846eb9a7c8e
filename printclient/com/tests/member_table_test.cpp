/*
 * Tests MemberTable against one shared table: member 7 takes a long, a boolean and a text in that
 * order, and member 8 takes nothing. Name lookups and argument conversions are checked by their
 * result codes and converted values.
 */
#include "printclient/com/member_table.h"

#include <gtest/gtest.h>

namespace com {
namespace {

const MemberTable &table()
{
    // A function-local static builds the table once for all tests.
    static const MemberTable members({
        {7, QLatin1StringView("draw"),
         {{QLatin1StringView("x"), ParamType::Long},
          {QLatin1StringView("flag"), ParamType::Boolean},
          {QLatin1StringView("text"), ParamType::Text}}},
        {8, QLatin1StringView("reset"), {}},
    });
    return members;
}

TEST(MemberTable, FindsMembersAndParametersIgnoringCase)
{
    std::vector<DispId> ids;
    EXPECT_EQ(table().idsOfNames({QStringLiteral("DRAW"), QStringLiteral("Text"), QStringLiteral("x")}, &ids), kOk);
    // Parameter ids are positions in the declared list, so "Text" is 2 and "x" is 0, returned in
    // the order asked.
    EXPECT_EQ(ids, (std::vector<DispId>{7, 2, 0}));

    EXPECT_EQ(table().idsOfNames({QStringLiteral("Draw"), QStringLiteral("colour")}, &ids), kUnknownName);
    // The unknown parameter fails the call, but the member's id is still filled in.
    EXPECT_EQ(ids, (std::vector<DispId>{7, kUnknownDispId}));

    EXPECT_EQ(table().idsOfNames({QStringLiteral("print")}, &ids), kUnknownName);
    EXPECT_EQ(ids, (std::vector<DispId>{kUnknownDispId}));
}

TEST(MemberTable, ConvertsArgumentsAsAutomationDoes)
{
    struct Case {
        const char *what;
        std::vector<Variant> args;
        Result result;
        std::vector<Variant> converted;
    };
    const QString text = QStringLiteral("abc");
    // 3000000000 is above 2147483647, the largest 32-bit value, so it cannot become a long. As a
    // long, true becomes -1, and as a text, false becomes "0".
    const Case cases[] = {
        {"typed values pass", {Variant(5), Variant(true), Variant(text)}, kOk,
         {Variant(5), Variant(true), Variant(text)}},
        {"numeric text for a long, number for a boolean, number for a text",
         {Variant(QStringLiteral(" 42 ")), Variant(2), Variant(-3)}, kOk,
         {Variant(42), Variant(true), Variant(QStringLiteral("-3"))}},
        {"decimal text rounds half to even", {Variant(QStringLiteral("2.5")), Variant(0), Variant(text)},
         kOk, {Variant(2), Variant(false), Variant(text)}},
        {"boolean for a long and a text, text for a boolean",
         {Variant(true), Variant(QStringLiteral("False")), Variant(false)}, kOk,
         {Variant(-1), Variant(false), Variant(QStringLiteral("0"))}},
        {"empty values", {Variant(), Variant(), Variant()}, kOk,
         {Variant(0), Variant(false), Variant(QString())}},
        {"text that is no number for a long", {Variant(text), Variant(true), Variant(text)},
         kTypeMismatch, {}},
        {"number beyond a long", {Variant(QStringLiteral("3000000000")), Variant(true), Variant(text)},
         kTypeMismatch, {}},
        {"text that is no boolean", {Variant(1), Variant(QStringLiteral("yes")), Variant(text)},
         kTypeMismatch, {}},
        {"too few", {Variant(1), Variant(true)}, kBadParamCount, {}},
        {"too many", {Variant(1), Variant(true), Variant(text), Variant(1)}, kBadParamCount, {}},
    };
    for (const Case &c : cases) {
        std::vector<Variant> converted;
        EXPECT_EQ(table().convert(7, c.args, &converted), c.result) << c.what;
        // Expected values are compared only for successful cases, where convert has filled the
        // vector.
        if (c.result == kOk) {
            EXPECT_EQ(converted, c.converted) << c.what;
        }
    }
}

TEST(MemberTable, UnknownIdIsNoMember)
{
    std::vector<Variant> converted;
    // Id 9 names no member. Member 8 with no arguments succeeds because zero matches its empty
    // parameter list.
    EXPECT_EQ(table().convert(9, {}, &converted), kMemberNotFound);
    EXPECT_EQ(table().convert(8, {}, &converted), kOk);
}

}  // namespace
}  // namespace com
