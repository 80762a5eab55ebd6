/*
 * Checks how characters pick their animations, offsets and mirroring, and how update() moves them
 * from one pose to the next. Tests build a Character or Boyfriend from a key, start a pose with
 * playAnim() or dance(), step update() by hand and read back the animation name, offset and
 * timers. Pose lengths depend on the tempo held statically by Conductor, which is set before each
 * test body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/G.h"
#include "engine/graphics/FrameCollection.h"
#include "engine/game/State.h"
#include "gameplay/Boyfriend.h"
#include "gameplay/Character.h"
#include "gameplay/Conductor.h"
#include "game/gameplay/StageFixture.h"

namespace {

// Characters are built inside a running game (their atlases come from the asset libraries) and
// stepped by hand, a frame at a time.
class CharacterTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        // A skip in the base set-up returns only from that function, so the rest of this one has
        // to be stopped here.
        if (IsSkipped()) return;
        // Gives a step of 150 ms, so the four steps an opponent holds a pose last 600 ms.
        Conductor::changeBPM(100);
    }

    // Steps a sprite until its current animation finishes (bounded).
    static void playOut(Character& c, double step = 1.0 / 120) {
        // A looping animation may never finish, hence the limit of 2000 steps, about 16.7 seconds
        // at the default step. The loop stops once the animation is finished, so callers run one
        // more update() to let the character react to that.
        for (int i = 0; i < 2000 && !c.animation.finished(); ++i) c.update(step);
    }
    // Names of the frames an animation shows.
    static std::string firstFrameName(const Character& c, const std::string& anim) {
        // An animation holds indices into the atlas frames. An unknown or empty one yields "",
        // which fails a check for any non-empty prefix instead of crashing.
        const flx::Animation* a = c.animation.getByName(anim);
        if (!a || a->frames.empty()) return "";
        return c.frames()->frames[a->frames.front()].name;
    }
};

// Being the player inverts the key's own mirroring: zev goes from unflipped to flipped, while bf,
// pico and bf-pixel go from flipped to unflipped. The gf row starts in danceRight, as she has two
// dance poses in place of an idle.
TEST_F(CharacterTest, EveryRowStartsInItsIdleWithItsOffsetAndTheSideMirroring) {
    struct Case {
        const char* key;
        bool player;
        const char* anim;
        flx::Point offset;
        bool flipX;
        bool smooth;
    } cases[] = {
        {"bf", false, "idle", {-5, 0}, true, true},      {"bf", true, "idle", {-5, 0}, false, true},
        {"zev", false, "idle", {0, 0}, false, true},     {"zev", true, "idle", {0, 0}, true, true},
        {"altzev", false, "idle", {0, 0}, false, true},  {"pico", false, "idle", {0, 0}, true, true},
        {"pico", true, "idle", {0, 0}, false, true},     {"gf", false, "danceRight", {0, -9}, false, true},
        {"bf-pixel", false, "idle", {0, 0}, true, false}, {"bf-pixel", true, "idle", {0, 0}, false, false},
    };
    for (const Case& c : cases) {
        Character ch(100, 200, c.key, c.player);
        SCOPED_TRACE(std::string(c.key) + (c.player ? " as player" : " as opponent"));
        ASSERT_TRUE(ch.frames());
        EXPECT_EQ(ch.animation.name(), c.anim);
        EXPECT_EQ(ch.offset, c.offset);
        EXPECT_EQ(ch.flipX, c.flipX);
        EXPECT_EQ(ch.antialiasing, c.smooth);
        // The offset is kept apart from the position, so x and y stay as passed to the
        // constructor.
        EXPECT_EQ(ch.x, 100);
        EXPECT_EQ(ch.y, 200);
    }
}

TEST_F(CharacterTest, ThePixelArtSingerIsDrawnSixTimesItsSizeWithASmallerHitBox) {
    Character pixel(0, 0, "bf-pixel");
    const double atlasWidth = pixel.frames()->frames.front().sourceSize.x;
    // The scaled width is cut to a whole number first and the scale derived from it, so the scale
    // can fall slightly below 6. A frame 30 wide gives a width of 180 and a hit box of 80.
    EXPECT_NEAR(pixel.scale.x, static_cast<int>(atlasWidth * 6) / atlasWidth, 1e-9);
    EXPECT_NEAR(pixel.width, static_cast<int>(atlasWidth * 6) - 100, 1e-9);
    EXPECT_GT(pixel.height, 0);
}

TEST_F(CharacterTest, PlayAnimAppliesTheStoredOffsetAndIgnoresUnknownNames) {
    Character bf(0, 0, "bf");
    // The order matters at the end: "scared" comes last and is the pose that the unknown name
    // below must leave in place.
    const std::pair<const char*, flx::Point> poses[] = {{"singUP", {-29, 27}},        {"singLEFTmiss", {12, 24}},
                                                        {"firstDeath", {37, 11}},     {"deathConfirm", {37, 69}},
                                                        {"singDOWNmiss", {-11, -19}}, {"scared", {-4, 0}}};
    for (const auto& [name, offset] : poses) {
        bf.playAnim(name);
        EXPECT_EQ(bf.animation.name(), name);
        EXPECT_EQ(bf.offset, offset) << name;
    }
    bf.playAnim("singLEFT-alt");
    EXPECT_EQ(bf.animation.name(), "scared");
    EXPECT_EQ(bf.offset, (flx::Point{-4, 0}));

    // Replaces the stored {-29, 27}; the y left out counts as 0. The new offset shows once the
    // pose is played again.
    bf.addOffset("singUP", 3);
    bf.playAnim("singUP", true);
    EXPECT_EQ(bf.offset, (flx::Point{3, 0}));
}

TEST_F(CharacterTest, ThePlayerSideExchangesLeftAndRightUnlessTheKeyStartsWithBf) {
    struct Case {
        const char* key;
        bool player;
        const char* leftStartsWith;
        const char* leftMissStartsWith;  // empty: no miss poses
    } cases[] = {
        {"zev", false, "Zev Left_", ""},
        {"zev", true, "Zev Right_", ""},
        {"bf", true, "BF NOTE LEFT0", "BF NOTE LEFT MISS"},
        // The opponent column already crosses the poses; the player column is crossed back by the
        // player rule, so both sides end with the same frames.
        {"pico", false, "Pico Note Right0", "Pico Note Right Miss"},
        {"pico", true, "Pico Note Right0", "Pico Note Right Miss"},
    };
    for (const Case& c : cases) {
        Character ch(0, 0, c.key, c.player);
        SCOPED_TRACE(std::string(c.key) + (c.player ? " as player" : " as opponent"));
        EXPECT_TRUE(firstFrameName(ch, "singLEFT").starts_with(c.leftStartsWith)) << firstFrameName(ch, "singLEFT");
        // Tests for an empty string by its first character; without this guard an empty prefix
        // would match any name.
        if (*c.leftMissStartsWith) {
            EXPECT_TRUE(firstFrameName(ch, "singLEFTmiss").starts_with(c.leftMissStartsWith))
                << firstFrameName(ch, "singLEFTmiss");
        }
    }
}

TEST_F(CharacterTest, TheDancerAlternatesSidesFollowsSingPosesAndWaitsForItsHair) {
    Character gf(0, 0, "gf");
    // dance() flips danced and then shows danceRight for true, danceLeft for false. Starting from
    // true, the first call therefore gives danceLeft.
    EXPECT_TRUE(gf.danced);
    gf.dance();
    EXPECT_EQ(gf.animation.name(), "danceLeft");
    gf.dance();
    EXPECT_EQ(gf.animation.name(), "danceRight");

    // singLEFT sets danced to true and singRIGHT to false, whereas singUP and singDOWN toggle it.
    // The sequence ends on false, so the next dance() flips to true and shows danceRight.
    gf.playAnim("singLEFT");
    EXPECT_TRUE(gf.danced);
    gf.playAnim("singRIGHT");
    EXPECT_FALSE(gf.danced);
    gf.playAnim("singUP");
    EXPECT_TRUE(gf.danced);
    gf.playAnim("singDOWN");
    EXPECT_FALSE(gf.danced);
    gf.dance();
    EXPECT_EQ(gf.animation.name(), "danceRight");

    // hairFall has to come last, because the play-out after the loop continues from it.
    for (const char* hair : {"hairBlow", "hairFall"}) {
        gf.playAnim(hair);
        const bool before = gf.danced;
        gf.dance();
        EXPECT_EQ(gf.animation.name(), hair);
        EXPECT_EQ(gf.danced, before);
    }
    // A landed hair fall goes back to dancing by itself.
    playOut(gf);
    gf.update(1.0 / 120);
    EXPECT_EQ(gf.animation.name(), "danceRight");

    // In debug mode dance() does nothing, so the side stays as it was.
    gf.debugMode = true;
    gf.dance();
    EXPECT_EQ(gf.animation.name(), "danceRight");
}

TEST_F(CharacterTest, AnOpponentHoldsASingPoseFourStepsAndTheSingersStartingWithBfHoldOn) {
    const double fourSteps = Conductor::stepCrochet * 4 / 1000;
    Character zev(0, 0, "zev");
    zev.playAnim("singUP");
    // Runs to about 0.58 s, just short of the 0.6 s hold; the four updates below reach about 0.62
    // s. The margin on both sides keeps rounding in the summed steps from deciding the result.
    for (double t = 0; t < fourSteps - 0.02; t += 0.01) zev.update(0.01);
    EXPECT_EQ(zev.animation.name(), "singUP");
    for (int i = 0; i < 4; ++i) zev.update(0.01);
    EXPECT_EQ(zev.animation.name(), "idle");
    EXPECT_EQ(zev.holdTimer, 0);

    Character pixel(0, 0, "bf-pixel");
    pixel.playAnim("singUP");
    // Two seconds is more than three times the hold, yet the timer does not even start for this
    // key.
    for (int i = 0; i < 200; ++i) pixel.update(0.01);
    EXPECT_EQ(pixel.animation.name(), "singUP");
    EXPECT_EQ(pixel.holdTimer, 0);
}

TEST_F(CharacterTest, ThePlayersMissPoseSettlesIntoTheIdlesTenthFrameAndDeathLoops) {
    Boyfriend bf(0, 0);
    EXPECT_TRUE(bf.isPlayer);
    EXPECT_FALSE(bf.stunned);
    EXPECT_FALSE(bf.flipX);

    bf.playAnim("singDOWNmiss");
    playOut(bf);
    bf.update(1.0 / 120);
    EXPECT_EQ(bf.animation.name(), "idle");
    // The idle resumes at index 10 rather than at its start; the minimum covers an idle with fewer
    // than eleven frames.
    EXPECT_EQ(bf.animation.curAnim()->curFrame(), std::min(10, bf.animation.curAnim()->numFrames() - 1));
    EXPECT_EQ(bf.offset, (flx::Point{-5, 0}));

    bf.playAnim("firstDeath");
    playOut(bf);
    bf.update(1.0 / 120);
    EXPECT_EQ(bf.animation.name(), "deathLoop");
    EXPECT_TRUE(bf.animation.curAnim()->looped);
}

TEST_F(CharacterTest, ThePlayersHoldTimerRunsOnlyWhileSingingAndNeverSendsItBack) {
    Boyfriend bf(0, 0);
    bf.playAnim("singLEFT");
    // One second of singing is well past the 0.6 s after which an opponent would return to idle.
    for (int i = 0; i < 100; ++i) bf.update(0.01);
    EXPECT_EQ(bf.animation.name(), "singLEFT");
    EXPECT_NEAR(bf.holdTimer, 1.0, 1e-9);
    bf.playAnim("idle");
    bf.update(0.01);
    EXPECT_EQ(bf.holdTimer, 0);

    // Debug mode also keeps a finished miss pose on screen instead of passing on to the idle.
    bf.debugMode = true;
    bf.playAnim("singUPmiss");
    playOut(bf);
    bf.update(0.01);
    EXPECT_EQ(bf.animation.name(), "singUPmiss");
}

TEST_F(CharacterTest, AnUnknownKeyDrawsNothingAndShrugsOffEveryCall) {
    // Drops earlier traces, so the message checked below must come from these two constructors.
    harness->clearTraces();
    auto dad = std::make_shared<Character>(10, 20, "dad");
    auto player = std::make_shared<Boyfriend>(10, 20, "bf-pixel-dead");
    EXPECT_TRUE(harness->traced("unknown character dad"));
    for (const auto& c : {std::static_pointer_cast<Character>(dad), std::static_pointer_cast<Character>(player)}) {
        EXPECT_EQ(c->frame(), nullptr);
        EXPECT_EQ(c->animation.name(), "");
        c->playAnim("singUP");
        c->dance();
        // Far beyond any hold time, so update() meets an expired timer on a character that has no
        // idle to return to.
        c->holdTimer = 100;
        c->update(0.1);
        harness->state()->add(c);
    }
    // Taking a picture and running frames puts both characters through the game's own loop while
    // their frame is null.
    harness->saveScreenshot((std::filesystem::temp_directory_path() / "unknown-character.png").string());
    harness->advance(2);
}

} // namespace
