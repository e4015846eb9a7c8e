/*
 * Covers the window's two timers. Timer1 runs from creation and writes the fixture clock's time
 * into status panel 9, while Timer2 starts stopped with tag 0 and counts its ticks in the tag. A
 * parameterised suite swaps itemPending and enterQuantity for probes and records the tag after
 * each tick, pinning when a waiting quantity of exactly 1 is entered.
 */
#include "terminal/widgets/calc_edit.h"
#include "terminal/app/object_tag.h"
#include "terminal/app/status_panels.h"
#include "terminal/app/tests/main_window_fixture.h"

#include <QTimer>

#include <vector>

namespace {

using TMainTimersTest = MainWindowTest;

TEST_F(TMainTimersTest, ClockRunsFromCreationAndShowsTheLocalTime)
{
    const QTimer *timer = main->findChild<QTimer *>("Timer1");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);

    // Called directly, so the panel shows the fixture clock's time to the second without waiting
    // for the timer.
    main->Timer1Timer();
    EXPECT_EQ(main->StatusBar1->panelText(9), QString("2026-03-04 05:06:07"));
    clock.set(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
    main->Timer1Timer();
    EXPECT_EQ(main->StatusBar1->panelText(9), QString("2026-12-31 23:59:59"));
}

TEST_F(TMainTimersTest, AutoCommitTimerWaitsDisabled)
{
    const QTimer *timer = main->findChild<QTimer *>("Timer2");
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_EQ(tagOf(*timer), 0);
}

// One scripted run: the tag after each tick, and the tick on which enterQuantity should run, if
// any.
struct AutoCommitCase {
    const char *name;
    bool pending;
    const char *quantity;
    std::vector<int> counters;  // after each tick, from a start at 1
    int enterOnTick;            // 0: never
};

class AutoCommitTest : public MainWindowTest,
                       public ::testing::WithParamInterface<AutoCommitCase> {};

TEST_P(AutoCommitTest, CountsTicksAndTakesAWaitingQuantityOfOneOnTheFifth)
{
    const AutoCommitCase &c = GetParam();
    std::vector<int> enteredOn;
    int tick = 0;
    // Probes replace the window's callbacks, and enteredOn records the tick on which the quantity
    // was entered.
    main->itemPending = [&] { return c.pending; };
    main->enterQuantity = [&] { enteredOn.push_back(tick); };
    main->RxCalcEdit1->setText(c.quantity);
    // The tag starts at 1, the base that the expected counters count from.
    setTag(*main->Timer2, 1);

    std::vector<int> counters;
    for (tick = 1; tick <= int(c.counters.size()); ++tick) {
        main->Timer2Timer();
        counters.push_back(tagOf(*main->Timer2));
    }
    EXPECT_EQ(counters, c.counters);
    EXPECT_EQ(enteredOn, c.enterOnTick ? std::vector<int>{c.enterOnTick} : std::vector<int>{});
}

// For PendingOne the tag goes 2, 3, 4, 5, then on tick 5 it wraps to 2 and the quantity is
// entered, once in eight ticks. A text of "1.0" or "" wraps the same way without entering. With
// nothing pending the wrap goes to 1 instead.
INSTANTIATE_TEST_SUITE_P(
    Quantities, AutoCommitTest,
    ::testing::Values(
        AutoCommitCase{"PendingOne", true, "1", {2, 3, 4, 5, 2, 3, 4, 5}, 5},
        AutoCommitCase{"PendingOtherQuantity", true, "3", {2, 3, 4, 5, 2, 3}, 0},
        AutoCommitCase{"PendingOneWithDecimals", true, "1.0", {2, 3, 4, 5, 2}, 0},
        AutoCommitCase{"PendingEmpty", true, "", {2, 3, 4, 5, 2}, 0},
        AutoCommitCase{"NothingPending", false, "1", {2, 3, 4, 5, 1, 2, 3, 4, 5, 1}, 0}),
    [](const ::testing::TestParamInfo<AutoCommitCase> &info) { return info.param.name; });

TEST_F(TMainTimersTest, PostingTheLineStopsTheCount)
{
    main->itemPending = [] { return true; };
    // Acts like a real posting: it stops the timer and zeroes the tag, and the tick must not
    // overwrite that zero afterwards.
    main->enterQuantity = [this] {
        main->Timer2->stop();
        setTag(*main->Timer2, 0);
    };
    setTag(*main->Timer2, 5);
    main->Timer2Timer();
    EXPECT_EQ(tagOf(*main->Timer2), 0);
    // A tick with the tag at 0 leaves it at 0.
    main->Timer2Timer();
    EXPECT_EQ(tagOf(*main->Timer2), 0);
}

TEST_F(TMainTimersTest, WithoutAPendingItemTheWindowPressesNothing)
{
    // With the fixture's own itemPending, a tick at 5 resets the tag to 1, as in the
    // NothingPending case.
    setTag(*main->Timer2, 5);
    main->Timer2Timer();
    EXPECT_EQ(tagOf(*main->Timer2), 1);
}

}  // namespace
