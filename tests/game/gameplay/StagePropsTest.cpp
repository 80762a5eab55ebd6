/*
 * Builds the background dancer and the background girls from the generated assets and steps them
 * by hand through their dance moves. The cases read an animation's length and its first or last
 * atlas frame, so they notice when a move is cut at the wrong frame. Both props alternate between
 * danceLeft and danceRight with each call, which makes the order of calls matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/FrameCollection.h"
#include "game/gameplay/StageFixture.h"
#include "gameplay/BackgroundDancer.h"
#include "gameplay/BackgroundGirls.h"

namespace {

class StagePropsTest : public StageFixture {
protected:
    // The atlas frame names an animation shows, first and last.
    static std::string frameName(const flx::Sprite& s, const std::string& anim, bool last = false) {
        // An animation stores indices into the sprite's atlas frames, so its name is found by way
        // of the sprite. A missing or empty animation gives an empty string.
        const flx::Animation* a = s.animation.getByName(anim);
        if (!a || a->frames.empty()) return "";
        return s.frames()->frames[static_cast<std::size_t>(last ? a->frames.back() : a->frames.front())].name;
    }
    // Returns -1 for a missing animation, which keeps it apart from one that has no frames.
    static int frameCount(const flx::Sprite& s, const std::string& anim) {
        const flx::Animation* a = s.animation.getByName(anim);
        return a ? a->numFrames() : -1;
    }
};

TEST_F(StagePropsTest, TheDancerAlternatesItsMovesAndRestartsEachOne) {
    BackgroundDancer dancer(10, 20);
    EXPECT_EQ(dancer.x, 10);
    EXPECT_TRUE(dancer.antialiasing);
    EXPECT_EQ(dancer.animation.name(), "danceLeft");
    EXPECT_EQ(frameCount(dancer, "danceLeft"), 15);
    EXPECT_EQ(frameCount(dancer, "danceRight"), 15);
    EXPECT_EQ(frameName(dancer, "danceRight"), "bg dancer sketch PINK0015");

    dancer.dance();
    EXPECT_EQ(dancer.animation.name(), "danceRight");
    EXPECT_TRUE(dancer.danceDir);
    // The updates between the calls give the animation time to move on, so frame 0 at the end
    // shows that dance() restarts the move.
    dancer.update(0.1);
    dancer.dance();
    dancer.update(0.1);
    dancer.dance();  // right again, from its first frame
    EXPECT_EQ(dancer.animation.name(), "danceRight");
    EXPECT_EQ(dancer.animation.curAnim()->curFrame(), 0);
}

// Frame numbers count from zero, so a left move of 14 frames ends at 0013.
TEST_F(StagePropsTest, TheGirlsHaveAShortLeftMoveAndKeepAlternatingWhenScared) {
    BackgroundGirls girls(0, 0);
    EXPECT_FALSE(girls.antialiasing);
    EXPECT_EQ(frameCount(girls, "danceLeft"), 14);
    EXPECT_EQ(frameCount(girls, "danceRight"), 15);
    EXPECT_EQ(frameName(girls, "danceLeft", true), "BG girls group0013");

    girls.dance();  // right
    // Besides swapping the frames, this takes a dance step itself: right becomes left here, and
    // the next dance() goes right again with the scared frames still in use.
    girls.getScared();  // the opposite move, with the scared frames
    EXPECT_EQ(girls.animation.name(), "danceLeft");
    EXPECT_EQ(frameName(girls, "danceLeft"), "BG fangirls dissuaded0000");
    EXPECT_EQ(frameCount(girls, "danceLeft"), 14);
    girls.dance();
    EXPECT_EQ(girls.animation.name(), "danceRight");
    EXPECT_EQ(frameName(girls, "danceRight", true), "BG fangirls dissuaded0029");
}

} // namespace
