#pragma once

#include "terminal/app/tests/test_application.h"
#include "terminal/app/tmain.h"
#include "terminal/session/clock.h"
#include "terminal/session/testing/scripted_prompter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A main window over a fresh program folder, with a scripted prompter and a clock that stands.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        ASSERT_TRUE(folder.isValid());
        main = std::make_unique<TMAIN>(folder.path(), clock, prompter);
        main->endProgram = [this] { ++programEnds; };
    }

    QTemporaryDir folder;
    SettableClock clock{QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))};
    ScriptedPrompter prompter;
    std::unique_ptr<TMAIN> main;
    int programEnds = 0;
};
