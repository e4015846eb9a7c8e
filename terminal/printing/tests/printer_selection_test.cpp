/*
 * Checks SelectPrinter. A wanted name is matched case-insensitively, and the first installed match
 * wins. If there is none, the system default is matched the same way and returned in its installed
 * spelling. With no default, the first installed printer is chosen, and nothing is chosen when
 * none is installed.
 */
#include "terminal/printing/printer_selection.h"

#include <gtest/gtest.h>

namespace {

struct SelectionCase {
    const char *name;
    QStringList installed;
    QString wanted;
    QString systemDefault;
    QString chosen;
};

class PrinterSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(PrinterSelectionTest, ChoosesByNameThenDefault)
{
    const SelectionCase &c = GetParam();
    EXPECT_EQ(SelectPrinter(c.installed, c.wanted, c.systemDefault), c.chosen);
}

const QStringList kInstalled{QStringLiteral("Office_Laser"), QStringLiteral("POS58"),
                             QStringLiteral("pos58")};

INSTANTIATE_TEST_SUITE_P(Rules, PrinterSelectionTest, ::testing::Values(
    SelectionCase{"other case, first match wins", kInstalled, QStringLiteral("Pos58"),
                  QStringLiteral("Office_Laser"), QStringLiteral("POS58")},
    SelectionCase{"missing key means default", kInstalled, QStringLiteral("0"),
                  QStringLiteral("office_laser"), QStringLiteral("Office_Laser")},
    SelectionCase{"unknown name means default", kInstalled, QStringLiteral("Kitchen"),
                  QStringLiteral("POS58"), QStringLiteral("POS58")},
    SelectionCase{"no default set", kInstalled, QStringLiteral("Kitchen"), QString(),
                  QStringLiteral("Office_Laser")},
    SelectionCase{"nothing installed", QStringList(), QStringLiteral("POS58"),
                  QStringLiteral("POS58"), QString()}),
    [](const ::testing::TestParamInfo<SelectionCase> &info) {
        // Each case's description becomes its test name, with every character that is not a letter
        // or digit turned into '_'. For example, "other case, first match wins" becomes
        // other_case__first_match_wins.
        std::string name = info.param.name;
        for (char &ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

}  // namespace
