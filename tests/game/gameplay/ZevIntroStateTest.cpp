/*
 * Drives the week's cutscene and its closing picture with a test clock and key taps, and checks
 * which screen follows and which sounds were cued. A case opens a screen with show(), notes the
 * clock in openedAt where timing matters, and then runs to moments just before and just after an
 * expected event. Leaving either screen by key sets a static leftState flag.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/KeyCode.h"
#include "game/gameplay/OverlayFixture.h"
#include "gameplay/Week1FinishedState.h"
#include "gameplay/ZevIntroState.h"
#include "menus/MainMenuState.h"

namespace {

using flx::KeyCode;

class WeekPicturesTest : public OverlayFixture {
protected:
    // The flags are static and keep their value from one test to the next, so a case that left a
    // screen would otherwise affect the one after it.
    void SetUp() override {
        OverlayFixture::SetUp();
        ZevIntroState::leftState = false;
        Week1FinishedState::leftState = false;
    }
    // The switch is only requested, so a frame has to run before the new state can be fetched. The
    // result is null if another state is showing by then.
    template <class T>
    T* show() {
        harness->game().requestSwitch(flx::makeState<T>());
        harness->advance(1);
        return harness->stateAs<T>();
    }
    // Runs frames until the clock since the screen opened reaches `seconds`.
    void runUntil(double seconds) { harness->advanceSeconds(seconds - (harness->backend().now() - openedAt)); }
    // Has to be set right after show(), since runUntil() measures its seconds from here.
    double openedAt = 0;
};

TEST_F(WeekPicturesTest, TheCutsceneCuesItsSoundAndStartsTheSongByItself) {
    auto* intro = show<ZevIntroState>();
    openedAt = harness->backend().now();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(intro->video->animation.name(), "play");
    EXPECT_EQ(intro->instructions->text(), "Press enter to skip. Press escape to go back.");
    EXPECT_EQ(intro->instructions->y, flx::G::height - 24);

    // Checks on both sides of a moment pin it down: the sound starts between 1.28 and 1.32
    // seconds, and the song between 10.98 and 11.02.
    runUntil(1.28);
    EXPECT_EQ(countSound("zevIncoming"), 0);
    runUntil(1.32);
    EXPECT_EQ(countSound("zevIncoming"), 1);
    runUntil(10.98);
    EXPECT_NE(harness->stateAs<ZevIntroState>(), nullptr);
    runUntil(11.02);
    EXPECT_NE(harness->stateAs<PlayState>(), nullptr);
    EXPECT_FALSE(ZevIntroState::leftState);
}

TEST_F(WeekPicturesTest, SkippingLateStartsTheSongASecondAfterAcceptAndBackThenDoesNothing) {
    show<ZevIntroState>();
    openedAt = harness->backend().now();
    // Left alone, the cutscene would hand over at about 11 seconds. Accepting at 10.5 moves that
    // to about 11.5, so still being here at 11.45 shows that the cutscene's own ending no longer
    // applies.
    runUntil(10.5);
    harness->tap(KeyCode::ENTER);
    EXPECT_TRUE(ZevIntroState::leftState);
    EXPECT_EQ(countSound("confirmMenu"), 1);
    harness->advance(1);
    // Once the song has been accepted, the back key must not start a second exit; the missing
    // cancel sound shows that it was ignored.
    harness->tap(KeyCode::ESCAPE);
    EXPECT_EQ(countSound("cancelMenu"), 0);
    runUntil(11.45);
    EXPECT_NE(harness->stateAs<ZevIntroState>(), nullptr);
    runUntil(11.55);
    EXPECT_NE(harness->stateAs<PlayState>(), nullptr);
}

TEST_F(WeekPicturesTest, BackingOutOfTheCutsceneGoesStraightToTheMainMenuAndItsCueNeverPlays) {
    show<ZevIntroState>();
    harness->tap(KeyCode::ESCAPE);
    EXPECT_TRUE(ZevIntroState::leftState);
    harness->advance(1);
    ASSERT_NE(harness->stateAs<MainMenuState>(), nullptr);
    // Twelve seconds pass both the cue and the cutscene's own end, so a timer that outlived the
    // screen would play the sound or start the song here.
    harness->advanceSeconds(12);
    EXPECT_NE(harness->stateAs<MainMenuState>(), nullptr);
    EXPECT_EQ(countSound("zevIncoming"), 0);
}

TEST_F(WeekPicturesTest, TheWeekEndPictureFillsTheScreenUntilAcceptOrBack) {
    for (int key : {KeyCode::ENTER, KeyCode::ESCAPE}) {
        // The first pass leaves the flag set, so without this reset the second key would be tested
        // against a screen already marked as left.
        Week1FinishedState::leftState = false;
        auto* done = show<Week1FinishedState>();
        ASSERT_NE(done, nullptr);
        // Members are held by a general type, so the cast picks out the sprites; with several of
        // them the last one would be kept.
        std::shared_ptr<flx::Sprite> picture;
        for (const auto& member : done->members)
            if (auto sprite = std::dynamic_pointer_cast<flx::Sprite>(member)) picture = sprite;
        ASSERT_TRUE(picture);
        EXPECT_DOUBLE_EQ(picture->width, 1280);
        EXPECT_DOUBLE_EQ(picture->height, 720);
        EXPECT_DOUBLE_EQ(picture->x, 0);
        EXPECT_DOUBLE_EQ(picture->y, 0);
        harness->advanceSeconds(5);
        // This key is neither accept nor back. The same state object must still be showing after
        // it and after five seconds of waiting.
        harness->tap(KeyCode::D);
        harness->advance(1);
        EXPECT_EQ(harness->stateAs<Week1FinishedState>(), done);
        harness->tap(key);
        EXPECT_TRUE(Week1FinishedState::leftState);
        harness->advance(1);
        EXPECT_NE(harness->stateAs<MainMenuState>(), nullptr) << key;
    }
}

} // namespace
