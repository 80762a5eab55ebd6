/*
 * Opens the game over overlay on top of a host state and follows it through its three ways on:
 * waiting in the death loop, retrying, and going back to a menu. The die helper prepares the
 * camera, clock and tempo, opens the overlay at a fixed spot, and each test then taps keys and
 * advances time. Which state is running afterwards shows where the overlay led, with
 * PlayState::isStoryMode choosing the menu. Timing matters here, since a retry takes effect only
 * after a delay and a fade that the back key can still interrupt.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/KeyCode.h"
#include "gameplay/Boyfriend.h"
#include "gameplay/GameOverSubstate.h"
#include "game/gameplay/OverlayFixture.h"
#include "menus/FreeplayState.h"
#include "menus/StoryMenuState.h"

namespace {

using flx::KeyCode;

class GameOverTest : public OverlayFixture {
protected:
    // The clock and tempo get values that differ from what the overlay sets, so the later checks
    // for 0 and 100 prove a reset and cannot pass by chance.
    std::shared_ptr<GameOverSubstate> die() {
        flx::G::camera->scroll = {300, 200};
        Conductor::songPosition = 45000;
        Conductor::changeBPM(150);
        return open(std::make_shared<GameOverSubstate>(850, 450));
    }
    // Reads the gameOver member, so the result of die() must be stored there first.
    bool deathPose(const char* name) const {
        return gameOver->bf->animation.name() == name;
    }
    std::shared_ptr<GameOverSubstate> gameOver;
};

TEST_F(GameOverTest, TheSingerDiesInPlaceThenTheCameraGlidesAndTheLoopStarts) {
    gameOver = die();
    EXPECT_EQ(gameOver->stageSuffix, "");
    EXPECT_FALSE(gameOver->isEnding);
    EXPECT_EQ(gameOver->bf->x, 850);
    EXPECT_EQ(gameOver->bf->y, 450);
    EXPECT_TRUE(deathPose("firstDeath"));
    EXPECT_EQ(countSound("bwk_loss_sfx"), 1);
    EXPECT_EQ(Conductor::bpm, 100);
    EXPECT_EQ(Conductor::songPosition, 0);
    EXPECT_EQ(flx::G::camera->target, nullptr);
    // The camera's point is the middle of the singer as it stood, before it started dying.
    const flx::Point middle = Boyfriend(850, 450).getGraphicMidpoint();
    EXPECT_EQ(gameOver->camFollow->x, middle.x);
    EXPECT_EQ(gameOver->camFollow->y, middle.y);

    // The camera has no target when the overlay opens. It gets one only once the death animation
    // reaches frame 12, and the small lerp then makes it glide instead of jump.
    ASSERT_TRUE(harness->advanceUntil([&] { return gameOver->bf->animation.curAnim()->curFrame() >= 12; }, 240));
    EXPECT_EQ(flx::G::camera->target, gameOver->camFollow);
    EXPECT_DOUBLE_EQ(flx::G::camera->followLerp(), 0.01);
    EXPECT_FALSE(flx::G::sound.music && flx::G::sound.music->playing());

    ASSERT_TRUE(harness->advanceUntil([&] { return deathPose("deathLoop"); }, 600));
    ASSERT_TRUE(flx::G::sound.music);
    EXPECT_NE(flx::G::sound.music->assetId().find("music/gameOver.ogg"), std::string::npos);
    EXPECT_TRUE(flx::G::sound.music->playing());
    EXPECT_TRUE(flx::G::sound.music->looped);
    harness->advanceSeconds(0.5);
    // The song clock follows the playing music, so half a second of loop puts it past 400 ms.
    EXPECT_NEAR(Conductor::songPosition, flx::G::sound.music->time(), 1e-9);
    EXPECT_GT(Conductor::songPosition, 400);
}

TEST_F(GameOverTest, AcceptTwiceConfirmsOnceThenFadesAndRestartsTheSong) {
    gameOver = die();
    harness->tap(KeyCode::ENTER);
    EXPECT_TRUE(gameOver->isEnding);
    EXPECT_TRUE(deathPose("deathConfirm"));
    EXPECT_EQ(countSound("gameOverEnd"), 1);
    harness->advance(1);
    harness->tap(KeyCode::ENTER);
    // The second accept finds the overlay already ending and must not play the sound or start the
    // retry again.
    EXPECT_EQ(countSound("gameOverEnd"), 1);

    // Accepted before the death played out: the loop never starts.
    harness->advanceSeconds(0.6);
    // The fade starts between about 0.6 s and 0.8 s after accepting. The host is still running at
    // about 2.5 s, and the play state has replaced it by about 3 s.
    EXPECT_EQ(flx::G::camera->fadeAlpha(), 0);
    EXPECT_FALSE(flx::G::sound.music && flx::G::sound.music->playing());
    harness->advanceSeconds(0.2);
    harness->advance(2);
    EXPECT_GT(flx::G::camera->fadeAlpha(), 0);
    harness->advanceSeconds(1.7);
    EXPECT_NE(harness->stateAs<OverlayHost>(), nullptr);
    harness->advanceSeconds(0.5);
    EXPECT_NE(harness->stateAs<PlayState>(), nullptr);
}

TEST_F(GameOverTest, BackLeavesForTheMenuOfTheRunEvenDuringTheRetry) {
    // Covers both menus, each with and without a retry already under way.
    struct Case {
        bool story;
        bool afterAccept;
    } cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.story ? "story" : "free play") + (c.afterAccept ? ", retrying" : ""));
        // The previous round ended in a menu, so each round needs a fresh host to open the overlay
        // on.
        harness->game().requestSwitch(flx::makeState<OverlayHost>());
        harness->advance(1);
        PlayState::isStoryMode = c.story;
        // Set again in each round, so that the check after the back key shows it was cleared.
        PlayState::loadRep = true;
        gameOver = die();
        if (c.afterAccept) {
            harness->tap(KeyCode::ENTER);
            // Late in the retry but before its switch: the timing test above still finds the host
            // at 2.5 s.
            harness->advanceSeconds(2.6);
        }
        harness->tap(KeyCode::ESCAPE);
        EXPECT_FALSE(PlayState::loadRep);
        harness->advanceSeconds(1);
        if (c.story) EXPECT_NE(harness->stateAs<StoryMenuState>(), nullptr);
        else EXPECT_NE(harness->stateAs<FreeplayState>(), nullptr);
        EXPECT_FALSE(flx::G::sound.music && flx::G::sound.music->assetId().find("gameOver") != std::string::npos &&
                     flx::G::sound.music->playing());
        // Drops the fixture's hold on this round's overlay before the next host is requested.
        gameOver.reset();
    }
}

TEST_F(GameOverTest, BackInTheFrameTheRetryFadeEndsStillLeavesForTheMenu) {
    PlayState::isStoryMode = true;
    gameOver = die();
    harness->tap(KeyCode::ENTER);
    // The fade gains 1/240 of its way per frame: the next frame completes it.
    ASSERT_TRUE(harness->advanceUntil([] { return flx::G::camera->fadeAlpha() > 1 - 1.0 / 240; }, 600));
    // Confirms that the fade is on its last step and not yet complete. Had it finished already,
    // the key would no longer fall in the same frame as the retry's own switch, and the test would
    // miss the case where both compete.
    ASSERT_LT(flx::G::camera->fadeAlpha(), 1);
    pressTogether({KeyCode::ESCAPE});
    harness->advanceSeconds(1);
    EXPECT_NE(harness->stateAs<StoryMenuState>(), nullptr);
}

TEST_F(GameOverTest, APixelStageAsksForItsOwnVariantsWithoutFailing) {
    // The stage name alone selects the variant, so it has to be set before die() builds the
    // overlay.
    PlayState::curStage = "schoolEvil";
    gameOver = die();
    EXPECT_EQ(gameOver->stageSuffix, "-pixel");
    EXPECT_EQ(gameOver->bf->curCharacter, "bf-pixel-dead");
    harness->advanceSeconds(1);
    harness->tap(KeyCode::ENTER);
    EXPECT_TRUE(gameOver->isEnding);
    // Long enough for the delay, the fade and the switch, about 3 s in all.
    harness->advanceSeconds(3);
    EXPECT_NE(harness->stateAs<PlayState>(), nullptr);
}

} // namespace
