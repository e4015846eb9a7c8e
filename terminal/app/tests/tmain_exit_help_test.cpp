/*
 * Checks the main window's exit question and its help command. Closing asks through the prompter
 * with OK and Cancel and closes only on OK, and the exit menu action goes through the same
 * question. Help opens the help file in the program folder through the replaceable openDocument.
 */
#include "terminal/app/tests/main_window_fixture.h"

#include <QAction>
#include <QDir>
#include <QUrl>

namespace {

using TMainExitTest = MainWindowTest;

TEST_F(TMainExitTest, ExitAsksAndClosesOnlyOnOk)
{
    const struct {
        PromptAnswer answer;
        bool closes;
    } cases[] = {{PromptAnswer::Cancel, false}, {PromptAnswer::Ok, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.closes);
        prompter.shown.clear();
        main->show();
        // The scripted answer is set before close(), which asks during the call.
        prompter.answer(c.answer);
        EXPECT_EQ(main->close(), c.closes);
        EXPECT_EQ(main->isVisible(), !c.closes);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, QString("确定退出系统么?"));
        EXPECT_EQ(prompter.shown[0].caption, QString());
        EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::OkCancel);
    }
}

TEST_F(TMainExitTest, ExitCommandClosesThroughTheQuestion)
{
    main->show();
    prompter.answer(PromptAnswer::Cancel);
    main->N2->trigger();
    EXPECT_TRUE(main->isVisible());
    prompter.answer(PromptAnswer::Ok);
    main->N2->trigger();
    EXPECT_FALSE(main->isVisible());
    EXPECT_EQ(prompter.texts(), QStringList({"确定退出系统么?", "确定退出系统么?"}));
    // Closing the window this way is not an end of the program, so programEnds stays 0.
    EXPECT_EQ(programEnds, 0);
}

TEST_F(TMainExitTest, HelpOpensTheHelpFileInTheProgramFolder)
{
    std::vector<QUrl> opened;
    main->openDocument = [&](const QUrl &url) { opened.push_back(url); };
    main->N19->trigger();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile(), QDir(folder.path()).filePath("tillmax.chm"));
    EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace
