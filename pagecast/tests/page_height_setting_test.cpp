/*
 * Tests reading the page size setting from an ini file in a folder and applying it to a report
 * page. The first suite writes the file, or leaves it out, and checks the text that
 * readPageSizeSetting returns. The second starts every page at 140 mm and paper size 9 and checks
 * what applyPageHeightSetting leaves behind.
 */
#include "pagecast/run/page_height_setting.h"

#include "test_layouts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pagecast {
namespace {

// One ini file and the setting expected from it.
struct IniCase {
    const char *content;  // nullptr: no file
    const char *setting;
};

class PageSizeSettingFile : public ::testing::TestWithParam<IniCase> {};

TEST_P(PageSizeSettingFile, ReadsConfigPagesizeWithDefaultOne)
{
    QTemporaryDir folder;
    // With no content the folder stays empty, which must read as the default "1".
    if (GetParam().content)
        testing::writeFile(folder.path(), QStringLiteral("MarvestaAppServ.ini"), GetParam().content);
    EXPECT_EQ(readPageSizeSetting(folder.path()), QString::fromUtf8(GetParam().setting));
}

// Section and key match in any case and spaces around the value are dropped ("PageSize = 2 " gives
// "2"); a key outside [config] is ignored; a value that is not a number comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, PageSizeSettingFile,
                         ::testing::Values(IniCase{nullptr, "1"}, IniCase{"[config]\r\npagesize=3\r\n", "3"},
                                           IniCase{"[Other]\npagesize=3\n[CONFIG]\nPageSize = 2 \n", "2"},
                                           IniCase{"[config]\nother=2\n", "1"}, IniCase{"pagesize=3\n", "1"},
                                           IniCase{"[config]\npagesize=x\n", "x"}));

struct HeightCase {
    const char *setting;
    double heightMm;
    int paperSize;
};

class PageHeightSetting : public ::testing::TestWithParam<HeightCase> {};

TEST_P(PageHeightSetting, SetsTheHeightAndMakesTheSizeCustom)
{
    ReportPage page;
    page.paperHeightMm = 140;
    page.paperSize = 9;
    applyPageHeightSetting(page, QString::fromUtf8(GetParam().setting));
    EXPECT_DOUBLE_EQ(page.paperHeightMm, GetParam().heightMm);
    EXPECT_EQ(page.paperSize, GetParam().paperSize);
}

// "1" to "3" each set a height and make the size 256; "4" and an empty setting leave both
// untouched.
INSTANTIATE_TEST_SUITE_P(Cases, PageHeightSetting,
                         ::testing::Values(HeightCase{"1", 93.1, 256}, HeightCase{"2", 13.965, 256},
                                           HeightCase{"3", 27.93, 256}, HeightCase{"4", 140, 9},
                                           HeightCase{"", 140, 9}));

}  // namespace
}  // namespace pagecast
