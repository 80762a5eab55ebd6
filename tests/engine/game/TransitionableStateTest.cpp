#include "engine/game/TransitionableState.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/G.h"
#include "engine/core/Timer.h"
#include "engine/game/SubState.h"
#include "engine/game/Transition.h"
#include "support/Harness.h"

namespace {

using flx::G;
using flx::TransitionableState;
using flx::TransitionData;
using flx::test::Harness;

std::shared_ptr<TransitionData> wipe(double seconds, double directionY) {
    return std::make_shared<TransitionData>(flx::TransitionType::Fade, 0xFF000000, seconds, flx::Point{0, directionY},
                                            flx::TransitionTileData{},
                                            flx::Rect{-200, -200, G::width * 1.4, G::height * 1.4});
}

struct Screen : TransitionableState {
    int updates = 0;
    std::function<void()> onUpdate;
    void update(double dt) override {
        ++updates;
        if (onUpdate) std::exchange(onUpdate, nullptr)();
        TransitionableState::update(dt);
    }
};

// Installs the default transitions for one test and restores the engine's state afterwards.
class TransitionableStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        TransitionableState::defaultTransIn = wipe(1.0, -1);
        TransitionableState::defaultTransOut = wipe(0.7, 1);
    }
    void TearDown() override {
        TransitionableState::defaultTransIn = nullptr;
        TransitionableState::defaultTransOut = nullptr;
        TransitionableState::skipNextTransIn = false;
        TransitionableState::skipNextTransOut = false;
    }
};

// The entry opens after the first update and holds a non-persistent screen still until it has
// ended and been removed.
TEST_F(TransitionableStateTest, EntryFreezesTheScreenForItsDuration) {
    Harness h([] { return std::make_shared<Screen>(); });
    auto* screen = h.stateAs<Screen>();
    h.advance(120);  // the entry ends in its 120th update (1 s)...
    EXPECT_NE(screen->subState(), nullptr);
    h.advance(1);  // ...is removed in the next step, which still does not update the screen...
    EXPECT_EQ(screen->subState(), nullptr);
    EXPECT_EQ(screen->updates, 1);
    h.advance(1);  // ...and the screen updates again in the one after
    EXPECT_EQ(screen->updates, 2);
}

// The first switch request plays the exit; of the requests in that step the last counts, later
// ones are ignored; the switch follows the exit.
TEST_F(TransitionableStateTest, ExitDelaysTheSwitchAndOnlyRequestsOfItsFirstStepCount) {
    TransitionableState::skipNextTransIn = true;
    Harness h([] { return std::make_shared<Screen>(); });
    auto* screen = h.stateAs<Screen>();
    EXPECT_EQ(screen->subState(), nullptr) << "entry skipped";
    auto first = std::make_shared<Screen>();
    auto second = std::make_shared<Screen>();
    auto late = std::make_shared<Screen>();
    screen->onUpdate = [&] {
        G::switchState(first);
        G::switchState(second);
    };
    h.advance();
    auto exit = std::dynamic_pointer_cast<flx::Transition>(screen->subState());
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->covering());
    flx::Timer::create(0.1, [&](flx::Timer&) { G::switchState(late); });  // during the exit: ignored
    h.advance(83);  // 84 steps of the exit (0.7 s) counting the one it opened in
    EXPECT_EQ(h.state(), screen);
    h.advance(1);
    EXPECT_EQ(h.state(), second.get());
    EXPECT_EQ(first->updates, 0);
    EXPECT_EQ(late->updates, 0);
}

// A screen that opens something of its own in the step its exit began (a pause asked for as the
// song ends) still leaves: the exit is not replaced, so the switch it leads to comes.
TEST_F(TransitionableStateTest, WhatOpensOverAnExitDoesNotCancelTheSwitch) {
    TransitionableState::skipNextTransIn = true;
    Harness h([] { return std::make_shared<Screen>(); });
    auto* screen = h.stateAs<Screen>();
    auto next = std::make_shared<Screen>();
    screen->onUpdate = [&] {
        G::switchState(next);
        screen->openSubState(std::make_shared<flx::SubState>());
    };
    h.advance();
    EXPECT_NE(std::dynamic_pointer_cast<flx::Transition>(screen->subState()), nullptr) << "the exit stays open";
    h.advance(90);
    EXPECT_EQ(h.state(), next.get());
}

TEST_F(TransitionableStateTest, SkippingTheExitSwitchesAtTheNextStep) {
    Harness h([] { return std::make_shared<Screen>(); });
    TransitionableState::skipNextTransOut = true;
    auto next = std::make_shared<Screen>();
    auto later = std::make_shared<Screen>();
    G::switchState(next);
    G::switchState(later);
    h.advance();
    EXPECT_EQ(h.state(), later.get()) << "the last request of the step counts";
    EXPECT_FALSE(TransitionableState::skipNextTransOut);
}

TEST_F(TransitionableStateTest, DefaultsAreReadAtConstruction) {
    auto before = std::make_shared<Screen>();
    const auto oldIn = TransitionableState::defaultTransIn;
    TransitionableState::defaultTransIn = nullptr;
    auto after = std::make_shared<Screen>();
    EXPECT_EQ(before->transIn, oldIn);
    EXPECT_EQ(after->transIn, nullptr);
    EXPECT_FALSE(after->hasTransIn());
}

// Covering downwards, the band comes from above the region and ends with its solid half on it;
// revealing upwards, it leaves over the top.
TEST_F(TransitionableStateTest, TheBandMovesLinearlyAcrossTheRegion) {
    Harness h([] { return std::make_shared<Screen>(); });
    const auto region = TransitionableState::defaultTransOut->region;
    flx::Transition cover(*TransitionableState::defaultTransOut);
    cover.start(true);
    EXPECT_DOUBLE_EQ(cover.band().y, region.y - 2 * region.height);
    for (int i = 0; i < 42; ++i) cover.update(1.0 / 120);  // half way
    EXPECT_NEAR(cover.band().y, region.y - region.height, 1e-6);
    for (int i = 0; i < 42; ++i) cover.update(1.0 / 120);
    EXPECT_TRUE(cover.finished());
    EXPECT_DOUBLE_EQ(cover.band().y, region.y);

    flx::Transition reveal(*TransitionableState::defaultTransIn);
    reveal.start(false);
    EXPECT_DOUBLE_EQ(reveal.band().y, region.y);
    for (int i = 0; i < 120; ++i) reveal.update(1.0 / 120);
    EXPECT_DOUBLE_EQ(reveal.band().y, region.y - 2 * region.height);
    EXPECT_EQ(reveal.band().height, 2 * region.height);
}

TEST(RectTextTest, ShowsWholeNumbersWithoutFraction) {
    EXPECT_EQ(flx::rectText({-200, -200, 1280 * 1.4, 720 * 1.4}), "(x: -200 | y: -200 | w: 1792 | h: 1008)");
    EXPECT_EQ(flx::rectText({0.5, 0, 10, 2.25}), "(x: 0.5 | y: 0 | w: 10 | h: 2.25)");
}

} // namespace
