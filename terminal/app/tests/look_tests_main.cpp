#include "terminal/app/fonts/program_fonts.h"

#include <gtest/gtest.h>

// The font rules are read once, when the first font is asked for: they must be in place before
// any test makes the application object, as the program puts them before its own.
int main(int argc, char **argv)
{
    useProgramFontRules();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
