#include <gtest/gtest.h>

#include <memory>

#include "engine/input/KeyCode.h"
#include "gameplay/GitarooPause.h"
#include "gameplay/PauseSubState.h"
#include "game/gameplay/OverlayFixture.h"
#include "menus/Alphabet.h"
#include "menus/MainMenuState.h"
#include "menus/OptionsMenu.h"

namespace {

using flx::KeyCode;

class PauseTest : public OverlayFixture {
protected:
    // The returned pointer shares ownership, so a test can still inspect the overlay after it has
    // closed.
    std::shared_ptr<PauseSubState> openPause() { return open(std::make_shared<PauseSubState>(850, 450)); }
};

TEST_F(PauseTest, OpensWithResumeSelectedTheSongInTheCornerAndASilentTuneOnTheHud) {
    auto pause = openPause();
    EXPECT_EQ(pause->curSelected, 0);
    ASSERT_EQ(pause->grpMenuShit->length(), 4u);
    // Pairs of targetY and alpha. targetY is the row's distance from the selected one, which alone
    // is fully opaque.
    const double expected[][2] = {{0, 1}, {1, 0.6}, {2, 0.6}, {3, 0.6}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pause->grpMenuShit->members[i]->targetY, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(pause->grpMenuShit->members[i]->alpha(), expected[i][1]) << i;
        EXPECT_EQ(pause->grpMenuShit->members[i]->text, pause->menuItems[i]);
    }
    EXPECT_EQ(pause->practiceWarning, nullptr);
    ASSERT_EQ(pause->cameras.size(), 1u);
    EXPECT_EQ(pause->cameras.front(), harness->stateAs<OverlayHost>()->hud.get());

    std::vector<std::shared_ptr<flx::Text>> texts;
    // Looks only at direct members, so the menu rows inside their group are not collected. The
    // order of adding decides which text is which: title first, difficulty second.
    for (const auto& member : pause->members)
        if (auto text = std::dynamic_pointer_cast<flx::Text>(member)) texts.push_back(text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->text(), "Moon-High");
    EXPECT_EQ(texts[1]->text(), "HARD");
    // Right-aligned with a 20 px margin: a text 200 px wide starts 220 px from the right edge.
    for (const auto& text : texts) EXPECT_NEAR(text->x + text->width, flx::G::width - 20, 1e-9);

    ASSERT_TRUE(pause->pauseMusic);
    EXPECT_TRUE(pause->pauseMusic->playing());
    EXPECT_TRUE(pause->pauseMusic->looped);
    // The tune starts no later than its midpoint, and the 50 ms leave room for what the opening
    // frame has already played.
    EXPECT_LE(pause->pauseMusic->time(), pause->pauseMusic->length() / 2 + 50);

    // The song info fades in and settles a little lower.
    harness->advanceSeconds(1.2);
    // After 1.2 seconds the movement is over, so exact resting values can be compared.
    EXPECT_DOUBLE_EQ(texts[0]->alpha(), 1);
    EXPECT_DOUBLE_EQ(texts[0]->y, 20);
    EXPECT_DOUBLE_EQ(texts[1]->y, 52);
}

TEST_F(PauseTest, UpAndDownWrapAndCancelEachOtherInOneFrame) {
    auto pause = openPause();
    harness->tap(KeyCode::UP);
    EXPECT_EQ(pause->curSelected, 3);
    // With row 3 selected, row 2 lies one above it: 2 - 3 = -1.
    EXPECT_EQ(pause->grpMenuShit->members[2]->targetY, -1);
    EXPECT_DOUBLE_EQ(pause->grpMenuShit->members[2]->alpha(), 0.6);
    harness->tap(KeyCode::DOWN);
    EXPECT_EQ(pause->curSelected, 0);
    // One step up and one step down in the same frame add up to none, so row 0 stays selected.
    pressTogether({KeyCode::UP, KeyCode::DOWN});
    EXPECT_EQ(pause->curSelected, 0);
    harness->advance(1);
    harness->tap(KeyCode::DOWN);
    harness->advance(1);
    harness->tap(KeyCode::DOWN);
    EXPECT_EQ(pause->curSelected, 2);
}

TEST_F(PauseTest, TheTuneRisesAHundredthASecondUpToHalfVolume) {
    auto pause = openPause();
    harness->advanceSeconds(10);
    // Ten seconds at 0.01 a second give 0.1 from silence. The tolerance of 0.002 equals 0.2
    // seconds of rise, enough for the opening frame.
    EXPECT_NEAR(pause->pauseMusic->volume(), 0.1, 0.002);
    // Jumps to the ceiling instead of waiting 50 seconds. Without the cap the next second would
    // bring the volume to 0.51.
    pause->pauseMusic->setVolume(0.5);
    harness->advanceSeconds(1);
    EXPECT_DOUBLE_EQ(pause->pauseMusic->volume(), 0.5);
}

TEST_F(PauseTest, ResumeClosesTheOverlayAndRestartRebuildsTheScreenKeepingTheReplay) {
    auto pause = openPause();
    harness->tap(KeyCode::ENTER);
    harness->advance(1);
    EXPECT_EQ(harness->state()->subState(), nullptr);
    EXPECT_TRUE(pause->destroyed());

    openPause();
    PlayState::loadRep = true;
    // Kept for comparison only: the restart replaces this state, so the pointer must not be
    // dereferenced afterwards.
    auto* before = harness->state();
    harness->tap(KeyCode::DOWN);
    harness->tap(KeyCode::ENTER);
    harness->advance(1);
    // The new state is another host and not a play state, so restarting rebuilds whatever screen
    // lies under the overlay.
    ASSERT_NE(harness->stateAs<OverlayHost>(), nullptr);
    EXPECT_NE(harness->state(), before);
    EXPECT_EQ(harness->state()->subState(), nullptr);
    EXPECT_TRUE(PlayState::loadRep);
}

// From row 0, UP wraps to the last row, the exit. ENTER in the same frame must act on that row, so
// the selection has to move before the accept is handled.
TEST_F(PauseTest, UpWithAcceptActsOnTheRowAboveAndExitLeavesForTheMenuDroppingTheReplay) {
    for (const bool offsetTest : {false, true}) {
        SCOPED_TRACE(offsetTest ? "offset test" : "song");
        // The previous round ended in a menu, so each round needs a new host to open the overlay
        // on.
        harness->game().requestSwitch(flx::makeState<OverlayHost>());
        harness->advance(1);
        openPause();
        PlayState::loadRep = true;
        // Set after the overlay has opened, so the exit must look at the flag when it is accepted,
        // not when the menu is built.
        PlayState::offsetTesting = offsetTest;
        pressTogether({KeyCode::UP, KeyCode::ENTER});
        harness->advance(1);
        if (offsetTest) EXPECT_NE(harness->stateAs<OptionsMenu>(), nullptr);
        else EXPECT_NE(harness->stateAs<MainMenuState>(), nullptr);
        EXPECT_FALSE(PlayState::loadRep);
        EXPECT_FALSE(PlayState::offsetTesting);
    }
}

TEST_F(PauseTest, PracticeToggleShowsTheWarningAndReachesTheDiskAtOnce) {
    auto pause = openPause();
    harness->tap(KeyCode::DOWN);
    harness->advance(1);
    harness->tap(KeyCode::DOWN);
    // Stops the test if the row is another one, since ENTER there could restart or leave the
    // screen.
    ASSERT_EQ(pause->menuItems[pause->curSelected], "Toggle Practice Mode");

    harness->tap(KeyCode::ENTER);
    ASSERT_TRUE(pause->practiceWarning);
    EXPECT_EQ(pause->practiceWarning->text(), "PRACTICE MODE ENABLED!");
    EXPECT_EQ(pause->practiceWarning->x, 20);
    EXPECT_EQ(pause->practiceWarning->y, 79);
    // The mask drops the alpha bits, leaving plain yellow to compare.
    EXPECT_EQ(pause->practiceWarning->color() & 0xFFFFFF, 0xFFFF00u);
    EXPECT_TRUE(pause->members.end() !=
                std::find(pause->members.begin(), pause->members.end(), pause->practiceWarning));
    // The fallback is the opposite of the expected value, so a key missing from the file fails the
    // check, here and after the second toggle.
    EXPECT_EQ(onDisk().value("practicemode", false), true);

    harness->advance(1);
    // The overlay clears its own pointer when the warning goes, so a copy is needed to look for it
    // among the members.
    auto warning = pause->practiceWarning;
    harness->tap(KeyCode::ENTER);
    EXPECT_EQ(pause->practiceWarning, nullptr);
    EXPECT_TRUE(pause->members.end() == std::find(pause->members.begin(), pause->members.end(), warning));
    EXPECT_EQ(onDisk().value("practicemode", true), false);
    EXPECT_NE(harness->state()->subState(), nullptr);
}

TEST_F(PauseTest, OpeningInPracticeModeShowsTheWarningAtOnce) {
    // Set before opening, because the warning is expected after the very first frame and at full
    // opacity, without a fade.
    flx::G::save.data()["practicemode"] = true;
    auto pause = openPause();
    ASSERT_TRUE(pause->practiceWarning);
    EXPECT_DOUBLE_EQ(pause->practiceWarning->alpha(), 1);
}

TEST_F(PauseTest, TheRarePauseScreenRestartsTheSongOrLeavesForTheMainMenu) {
    // Music has to be playing beforehand, or the check that this screen silences it would prove
    // nothing.
    flx::G::sound.playMusic(Paths::inst("moon-high"));
    harness->game().requestSwitch(flx::makeState<GitarooPause>());
    harness->advance(1);
    auto* rare = harness->stateAs<GitarooPause>();
    ASSERT_NE(rare, nullptr);
    EXPECT_FALSE(flx::G::sound.music->playing());
    EXPECT_TRUE(rare->replaySelect);
    // Frame 1 is the selected look and frame 0 the plain one, so the two buttons swap frames when
    // the selection moves.
    EXPECT_EQ(rare->replayButton->animation.curAnim()->curFrame(), 1);
    EXPECT_EQ(rare->cancelButton->animation.curAnim()->curFrame(), 0);
    EXPECT_NE(rare->replayButton->frame()->name, rare->cancelButton->frame()->name);

    harness->tap(KeyCode::RIGHT);
    EXPECT_FALSE(rare->replaySelect);
    EXPECT_EQ(rare->replayButton->animation.curAnim()->curFrame(), 0);
    EXPECT_EQ(rare->cancelButton->animation.curAnim()->curFrame(), 1);
    harness->advance(1);
    harness->tap(KeyCode::LEFT);
    EXPECT_TRUE(rare->replaySelect);
    harness->advance(1);
    // LEFT with replay already selected moves to cancel: either arrow flips the choice. ENTER
    // therefore leaves for the main menu.
    harness->tap(KeyCode::LEFT);
    harness->tap(KeyCode::ENTER);
    harness->advance(1);
    EXPECT_NE(harness->stateAs<MainMenuState>(), nullptr);

    // A new screen starts with replay selected, so ENTER alone leads to a play state, using the
    // chart prepared by the fixture.
    harness->game().requestSwitch(flx::makeState<GitarooPause>());
    harness->advance(1);
    harness->tap(KeyCode::ENTER);
    harness->advance(1);
    EXPECT_NE(harness->stateAs<PlayState>(), nullptr);
}

} // namespace
