/*
 * Checks timers driven by G::timers.update(), which is given the elapsed seconds, so nothing waits
 * for real time. An update first advances the active timers and then runs the callbacks of those
 * that ended a loop. Timers reach the shared manager through Timer::create() or start(). Steps
 * such as 0.25 and 0.5 are exact in binary, which lets the tests compare times for equality.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/G.h"
#include "engine/core/Timer.h"

using flx::G;
using flx::Timer;

namespace {

// Empties the shared manager on both sides of a test. The callbacks capture the test's locals by
// reference, so a timer left over must not be updated after the test has returned.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { G::timers.clear(); }
    void TearDown() override { G::timers.clear(); }
};

TEST_F(TimerTest, SeveralLoopsInOneUpdateCallBackOnce) {
    std::vector<int> loopsSeen;
    auto t = Timer::create(0.25, [&](Timer& timer) { loopsSeen.push_back(timer.elapsedLoops()); }, 5);

    G::timers.update(0.75);
    // 0.75 s holds three loops of 0.25 s, reported by a single callback that reads a count of 3.
    EXPECT_EQ(loopsSeen, (std::vector<int>{3}));
    EXPECT_EQ(t->loopsLeft(), 2);
    EXPECT_FALSE(t->finished);

    G::timers.update(1.0); // covers more than the two loops left
    EXPECT_EQ(loopsSeen, (std::vector<int>{3, 5}));
    EXPECT_TRUE(t->finished);
    EXPECT_FALSE(t->running());

    G::timers.update(1.0);
    EXPECT_EQ(loopsSeen.size(), 2u);
}

TEST_F(TimerTest, LoopEndsWhenTheIntervalIsReachedExactly) {
    int ticks = 0;
    Timer::create(0.5, [&](Timer&) { ++ticks; });
    G::timers.update(0.25);
    EXPECT_EQ(ticks, 0);
    G::timers.update(0.25);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, CallbackSetsTheNextInterval) {
    std::vector<double> tickedAt;
    double now = 0;
    Timer::create(
        0.25,
        [&](Timer& timer) {
            tickedAt.push_back(now);
            // The new interval counts from the loop that just ended: 0.25, then 0.25 + 1.0 = 1.25,
            // then 2.25.
            timer.time = 1.0;
        },
        3);
    for (int i = 0; i < 12; ++i) {
        now += 0.25;
        G::timers.update(0.25);
    }
    EXPECT_EQ(tickedAt, (std::vector<double>{0.25, 1.25, 2.25}));
}

TEST_F(TimerTest, EndlessTimerKeepsTicking) {
    int ticks = 0;
    // A loop count of 0 means no end.
    auto t = Timer::create(0.5, [&](Timer&) { ++ticks; }, 0);
    for (int i = 0; i < 20; ++i) G::timers.update(0.5);
    EXPECT_EQ(ticks, 20);
    EXPECT_FALSE(t->finished);
    EXPECT_TRUE(t->running());
}

TEST_F(TimerTest, InactiveTimerFreezesAndCancelledTimerNeverCallsBack) {
    int ticks = 0;
    auto paused = Timer::create(0.5, [&](Timer&) { ++ticks; });
    auto cancelled = Timer::create(0.5, [&](Timer&) { ticks += 100; });
    paused->active = false;
    cancelled->cancel();
    G::timers.update(1.0);
    EXPECT_EQ(ticks, 0);
    EXPECT_DOUBLE_EQ(paused->elapsedTime(), 0);

    paused->active = true;
    G::timers.update(0.5);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, TimerStartedFromACallbackFirstCountsInTheNextUpdate) {
    // A timer built directly is idle until start() is called.
    auto later = std::make_shared<Timer>();
    int laterTicks = 0;
    Timer::create(0.5, [&](Timer&) { later->start(0.5, [&](Timer&) { ++laterTicks; }); });
    G::timers.update(0.5);
    EXPECT_DOUBLE_EQ(later->elapsedTime(), 0);
    G::timers.update(0.5);
    EXPECT_EQ(laterTicks, 1);
}

TEST_F(TimerTest, CallbacksRunAfterEveryTimerOfTheStepAdvanced) {
    auto second = std::make_shared<Timer>();
    int secondLoopsSeenByFirst = -1;
    // This timer comes first in the manager. If its callback ran before the second one advanced,
    // it would read 0 loops.
    Timer::create(0.5, [&](Timer&) { secondLoopsSeenByFirst = second->elapsedLoops(); });
    second->start(0.5);
    G::timers.update(0.5);
    EXPECT_EQ(secondLoopsSeenByFirst, 1);
}

TEST_F(TimerTest, CancelledByAnEarlierCallbackOfTheSameStep) {
    auto second = std::make_shared<Timer>();
    int secondTicks = 0;
    // Both loops end in the same update, so the second callback is already due when cancel() is
    // called and must still be dropped.
    Timer::create(0.5, [&](Timer&) { second->cancel(); });
    second->start(0.5, [&](Timer&) { ++secondTicks; });
    G::timers.update(0.5);
    EXPECT_EQ(secondTicks, 0);
}

TEST_F(TimerTest, FinishedTimerMayRestartItselfAndResetStartsOver) {
    int ticks = 0;
    // Without a loop count the timer runs one loop. The callback restarts it after ticks 1 and 2
    // but not after 3, so the remaining three updates find it stopped.
    auto t = Timer::create(0.5, [&](Timer& timer) {
        if (++ticks < 3) timer.reset();
    });
    for (int i = 0; i < 6; ++i) G::timers.update(0.5);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(t->running());

    // reset() also takes a new interval.
    t->reset(0.25);
    G::timers.update(0.25);
    EXPECT_EQ(ticks, 4);
}

TEST_F(TimerTest, ClearDropsTimersWithoutCallingBack) {
    int ticks = 0;
    auto t = Timer::create(0.5, [&](Timer&) { ++ticks; });
    G::timers.clear();
    G::timers.update(1.0);
    EXPECT_EQ(ticks, 0);
    EXPECT_FALSE(t->running());
    EXPECT_EQ(G::timers.size(), 0u);
}

TEST_F(TimerTest, ZeroIntervalDoesNotHang) {
    int ticks = 0;
    // An interval of 0 fits into an update endlessly often; it counts as one tick per update.
    Timer::create(0, [&](Timer&) { ++ticks; }, 0);
    G::timers.update(1.0 / 120);
    G::timers.update(1.0 / 120);
    EXPECT_EQ(ticks, 2);
}

} // namespace
