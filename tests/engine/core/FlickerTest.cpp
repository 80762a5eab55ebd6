/*
 * Checks flickering, which toggles an object's visibility on a timer and sets a chosen visibility
 * at the end. The flickers run on the global G::timers, so time passes only when a test updates
 * that list, and clearing it ends them. The tests cover tick counts, restarting, stopping and
 * objects that go away.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Basic.h"
#include "engine/core/Flicker.h"
#include "engine/G.h"

using flx::Flicker;
using flx::G;

namespace {

// The timer list is shared by the whole program, so it is emptied on both sides of each test.
class FlickerTest : public ::testing::Test {
protected:
    void SetUp() override { G::timers.clear(); }
    void TearDown() override { G::timers.clear(); }

    std::shared_ptr<flx::Basic> item = std::make_shared<flx::Basic>();
};

TEST_F(FlickerTest, TickCountIsTheWholeNumberOfIntervals) {
    struct Case {
        double duration, interval;
        int ticks;
        double endsAt;
    };
    // The duration is divided by the interval and rounded down, but to no less than one tick. 1.1
    // / 0.15 is 7.33, so 7 ticks end at 1.05. 0.1 / 0.2 is 0.5, which becomes one tick at 0.2,
    // later than the duration asked for.
    const Case cases[] = {{1.1, 0.15, 7, 1.05}, {1.0, 0.06, 16, 0.96}, {0.1, 0.2, 1, 0.2}};
    const double step = 1.0 / 120;
    for (const auto& c : cases) {
        G::timers.clear();
        int ticks = 0, completes = 0;
        double completedAt = -1;
        int steps = 0;
        Flicker::flicker(
            item, c.duration, c.interval, false, true,
            [&](Flicker&) {
                ++completes;
                completedAt = steps * step;
            },
            [&](Flicker&) { ++ticks; });
        // Uses the outer counter, because the completion handler reads it to work out the time.
        // 240 steps are 2 s, past the end of each case.
        for (steps = 1; steps <= 240; ++steps) G::timers.update(step);

        EXPECT_EQ(ticks, c.ticks) << c.duration << " / " << c.interval;
        EXPECT_EQ(completes, 1);
        EXPECT_NEAR(completedAt, c.endsAt, step);
        EXPECT_FALSE(item->visible);
        EXPECT_FALSE(Flicker::isFlickering(item));
        // The flicker ended hidden as requested, and the next case uses the same item.
        item->visible = true;
    }
}

TEST_F(FlickerTest, TogglesVisibilityEveryTick) {
    Flicker::flicker(item, 1.0, 0.25, true);
    G::timers.update(0.25);
    EXPECT_FALSE(item->visible);
    G::timers.update(0.25);
    EXPECT_TRUE(item->visible);
    G::timers.update(0.25);
    EXPECT_FALSE(item->visible);
    G::timers.update(0.25);
    EXPECT_TRUE(item->visible); // the end visibility
}

TEST_F(FlickerTest, RestartOnlyWhenForced) {
    auto first = Flicker::flicker(item, 1.0, 0.25);
    G::timers.update(0.5);
    // Without force the running flicker is returned and the new duration of 10 is ignored: 2 of
    // its 4 ticks are still left.
    EXPECT_EQ(Flicker::flicker(item, 10.0, 0.25, true, false), first);
    EXPECT_EQ(first->timer()->loopsLeft(), 2);

    auto second = Flicker::flicker(item, 10.0, 0.25, true, true);
    EXPECT_NE(second, first);
    EXPECT_FALSE(first->timer()->running());
    EXPECT_EQ(second->timer()->loops, 40);
}

TEST_F(FlickerTest, StopMakesVisibleWithoutCallingBack) {
    int completes = 0;
    Flicker::flicker(item, 1.0, 0.25, false, true, [&](Flicker&) { ++completes; });
    G::timers.update(0.25);
    Flicker::stopFlickering(item);
    // Stopping shows the object even though the flicker was asked to end hidden.
    EXPECT_TRUE(item->visible);
    EXPECT_FALSE(Flicker::isFlickering(item));
    G::timers.update(2.0);
    EXPECT_EQ(completes, 0);
}

TEST_F(FlickerTest, EndsWithTheStateAndSurvivesItsObject) {
    Flicker::flicker(item, 1.0, 0.25);
    G::timers.clear(); // a state switch
    EXPECT_FALSE(Flicker::isFlickering(item));

    auto doomed = std::make_shared<flx::Basic>();
    int completes = 0;
    Flicker::flicker(doomed, 1.0, 0.25, true, true, [&](Flicker&) { ++completes; });
    // Gives up the test's pointer in mid-flicker. The update that follows covers the full second,
    // yet the handler stays silent and the timer leaves the list.
    doomed.reset();
    G::timers.update(2.0);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(G::timers.size(), 0u);
}

TEST_F(FlickerTest, CompletionMayStartAnotherFlickerOfTheSameObject) {
    int restarts = 0;
    Flicker::flicker(item, 0.5, 0.25, false, false, [&](Flicker&) {
        ++restarts;
        // Not forced, so this works only if the finished flicker no longer counts as running when
        // its handler is called. Otherwise the old one would be returned and nothing would start.
        Flicker::flicker(item, 0.5, 0.25, true, false);
    });
    G::timers.update(0.25);
    G::timers.update(0.25);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(Flicker::isFlickering(item));
    G::timers.update(0.25);
    G::timers.update(0.25);
    EXPECT_TRUE(item->visible);
    EXPECT_FALSE(Flicker::isFlickering(item));
}

} // namespace
