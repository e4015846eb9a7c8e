/*
 * Tests parseVariableList and bindVariables. Parsing splits items at ";;" and names at the first
 * '='. It keeps each name as written and in a lowered form. Binding fills layout variables from
 * the parsed list and quotes the connection text into a dns variable.
 */
#include "pagecast/run/variable_list.h"

#include <gtest/gtest.h>

namespace pagecast {
namespace {

// Three parallel lists, one entry per item.
struct ListCase {
    const char *text;
    QStringList writtenNames;
    QStringList names;
    QStringList values;
};

class VariableListParsing : public ::testing::TestWithParam<ListCase> {};

TEST_P(VariableListParsing, SplitsItemsAtDoubleSemicolonAndNamesAtFirstEquals)
{
    const ListCase &c = GetParam();
    const VariableList list = parseVariableList(QString::fromUtf8(c.text));
    EXPECT_EQ(list.writtenNames, c.writtenNames);
    EXPECT_EQ(list.names, c.names);
    EXPECT_EQ(list.values, c.values);
}

// Empty text still gives one empty item, as does a trailing ";;". An item without '=' has an empty
// name and is all value. ";;;" splits at the first pair, leaving ";b". Only ASCII letters are
// lowered ("ÄB" gives "Äb"), and names that differ in case are both kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariableListParsing,
    ::testing::Values(
        ListCase{"Shop=1;;Date='2011-10-29'", {"Shop", "Date"}, {"shop", "date"}, {"1", "'2011-10-29'"}},
        ListCase{"", {""}, {""}, {""}},
        ListCase{"a=1;;", {"a", ""}, {"a", ""}, {"1", ""}},
        ListCase{"expr=a=b;;x=", {"expr", "x"}, {"expr", "x"}, {"a=b", ""}},
        ListCase{"novalue", {""}, {""}, {"novalue"}},
        ListCase{"ÄB=' Mixed Case '", {"ÄB"}, {"Äb"}, {"' Mixed Case '"}},
        ListCase{"a=1;;;b=2", {"a", ";b"}, {"a", ";b"}, {"1", "2"}},
        ListCase{"K=1;;k=2", {"K", "k"}, {"k", "k"}, {"1", "2"}}));

struct BindCase {
    const char *name;
    const char *list;
    const char *expected;
};

class VariableBinding : public ::testing::TestWithParam<BindCase> {};

// The layout's value is replaced only when the variable is dns in any case, or the list names it
// in any case. When two items match, the first wins ("SHOP=7;;shop=8" gives 7).
TEST_P(VariableBinding, ConnectionTextIsQuotedUnlessTheListNamesTheVariable)
{
    const BindCase &c = GetParam();
    std::vector<ReportVariable> variables{{QString::fromUtf8(c.name), QStringLiteral("'layout value'")}};
    bindVariables(variables, QStringLiteral("sqlite:/srv/store.db"), parseVariableList(QString::fromUtf8(c.list)));
    EXPECT_EQ(variables.front().value, QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VariableBinding,
    ::testing::Values(BindCase{"dns", "a=1", "'sqlite:/srv/store.db'"},
                      BindCase{"DNS", "a=1", "'sqlite:/srv/store.db'"},
                      BindCase{"Dns", "dns='other.db'", "'other.db'"},
                      BindCase{"shop", "SHOP=7;;shop=8", "7"},
                      BindCase{"date", "Date='2011-10-29'", "'2011-10-29'"},
                      BindCase{"untouched", "other=1", "'layout value'"}));

}  // namespace
}  // namespace pagecast
