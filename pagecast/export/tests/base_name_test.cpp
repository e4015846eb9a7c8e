/*
 * Checks that baseNameFor drops the layout's folder and its last extension and then appends an
 * underscore and the tick, using Unix and Windows paths, dotted folders, a trailing dot and the
 * largest 32-bit tick.
 */
#include "pagecast/export/base_name.h"

#include <gtest/gtest.h>

namespace {

TEST(BaseName, ReplacesTheExtensionAndAppendsTheTick)
{
    const struct {
        QString layout;
        quint32 tick;
        QString expected;
    } cases[] = {
        {"/srv/reports/daily.fr3", 1234567, "daily_1234567"},
        {"a.b.fr3", 5, "a.b_5"},
        {"/srv/reports/noext", 5, "noext_5"},
        {"/srv/rep.d/noext", 5, "noext_5"},
        {"D:\\web\\rep\\票据.fr3", 77, "票据_77"},
        {"trailing.", 1, "trailing_1"},
        {"x.fr3", 4294967295u, "x_4294967295"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pagecast::baseNameFor(c.layout, c.tick), c.expected) << c.layout.toStdString();
}

}  // namespace
