/*
 * Checks which sheet cells a health icon shows for each character key, and how it follows another
 * object. A table drives the first test: each icon is built from a key and a side, then put into
 * its normal and losing state to read the cell. The second test moves a tracked row and calls
 * update by hand, since the position changes only there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game/State.h"
#include "engine/graphics/Object.h"
#include "gameplay/HealthIcon.h"
#include "game/gameplay/StageFixture.h"

namespace {

class HealthIconTest : public StageFixture {
protected:
    // The sheet cell shown in the normal (0) or losing (1) state.
    static int cellShown(HealthIcon& icon, int state) {
        // Leaves the icon in the requested state, so each check has to set the state it wants to
        // read.
        icon.animation.curAnim()->setCurFrame(state);
        return icon.animation.frameIndex();
    }
};

TEST_F(HealthIconTest, EachKeyShowsItsCellsMirroredOnThePlayersSide) {
    // Equal numbers in a row mean that the character has one cell for both states, as with "gf" at
    // 16.
    struct Case {
        const char* key;
        bool player;
        const char* anim;
        int normal;
        int losing;
    } cases[] = {
        {"bf", true, "bf", 0, 1},
        {"bf-car", false, "bf-car", 0, 1},
        {"bf-pixel", false, "bf-pixel", 21, 21},
        {"spooky", false, "spooky", 2, 3},
        {"pico", true, "pico", 4, 5},
        {"mom-car", false, "mom-car", 6, 7},
        {"tankman", false, "tankman", 8, 9},
        {"dad", false, "dad", 12, 13},
        {"bf-old", true, "bf-old", 14, 15},
        {"gf", false, "gf", 16, 16},
        {"parents-christmas", false, "parents-christmas", 17, 17},
        {"monster-christmas", false, "monster-christmas", 19, 20},
        {"senpai-angry", false, "senpai-angry", 22, 22},
        {"spirit", false, "spirit", 23, 23},
        {"zev", false, "zev", 24, 25},
        {"altzev", false, "altzev", 26, 27},
        // No face of its own: the plain face stands in, so owners always have frames to pick.
        {"bf-pixel-dead", true, "face", 10, 11},
        {"", false, "face", 10, 11},
    };
    for (const Case& c : cases) {
        HealthIcon icon(c.key, c.player);
        SCOPED_TRACE(c.key);
        ASSERT_NE(icon.animation.curAnim(), nullptr);
        EXPECT_EQ(icon.animation.name(), c.anim);
        EXPECT_EQ(icon.animation.curAnim()->flipX, c.player);
        EXPECT_EQ(cellShown(icon, 0), c.normal);
        EXPECT_EQ(cellShown(icon, 1), c.losing);
        EXPECT_EQ(icon.scrollFactor, (flx::Point{0, 0}));
        EXPECT_TRUE(icon.antialiasing);
    }
    // The fallback to the plain face is reported in the trace, not raised as a failure.
    EXPECT_TRUE(harness->traced("no icon for bf-pixel-dead"));
}

TEST_F(HealthIconTest, FollowsItsTrackerAndOtherwiseStaysPut) {
    auto row = std::make_shared<flx::Object>(100, 200, 300, 70);
    HealthIcon icon("zev");
    icon.setPosition(5, 6);
    // Without a tracker, update must leave a position set by hand alone.
    icon.update(0.01);
    EXPECT_EQ(icon.x, 5);
    EXPECT_EQ(icon.y, 6);

    icon.sprTracker = row;
    icon.update(0.01);
    // The icon sits 10 to the right of the row's end and 30 above its top: 100 + 300 + 10 = 410
    // and 200 - 30 = 170. After the move the same sums give 430 and 230.
    EXPECT_EQ(icon.x, 410);
    EXPECT_EQ(icon.y, 170);
    row->setPosition(120, 260);
    icon.update(0.01);
    EXPECT_EQ(icon.x, 430);
    EXPECT_EQ(icon.y, 230);
}

} // namespace
