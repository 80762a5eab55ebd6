/*
 * Checks the camera's three jobs: following a target, covering the screen with flashes and fades,
 * and keeping the global camera list with its defaults. Following moves scroll toward a goal in
 * update(), while focusOn() sets it directly. Effects also advance by the seconds given to
 * update(), so each test chooses its own clock.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/graphics/Camera.h"
#include "engine/G.h"
#include "engine/graphics/Object.h"

namespace flx {
namespace {

class CameraFollow : public ::testing::Test {
protected:
    // The follow speed is scaled by this global rate, so the numbers below hold only with 120.
    void SetUp() override { G::updateFramerate = 120; }
    Camera camera{0, 0, 1280, 720};
    std::shared_ptr<Object> target = std::make_shared<Object>(500, 300, 1, 1);
};

TEST_F(CameraFollow, LockOnPutsAOnePixelTargetAboveTheCentre) {
    camera.follow(target, FollowStyle::LOCKON);  // default lerp 60 / 120: a snap
    camera.update(1.0 / 120);
    // The goal puts the target's middle at the view's middle: 500 - 639.5 = -139.5. Vertically
    // LOCKON adds a quarter pixel: 300 - 359.25 = -59.25.
    EXPECT_DOUBLE_EQ(camera.scroll.x, 500 - (1280 - 1) / 2.0);
    EXPECT_DOUBLE_EQ(camera.scroll.y, 300 - ((720 - 1) / 2.0 - 0.25));

    // A wide target: the editor's strum line keeps x scroll at its x - 320 on a 1280 camera.
    auto line = std::make_shared<Object>(1000, 50, 640, 4);
    camera.follow(line);
    camera.update(1.0 / 120);
    EXPECT_DOUBLE_EQ(camera.scroll.x, 1000 - 320);
}

TEST_F(CameraFollow, LerpClosesAScaledFractionOfTheGapPerUpdate) {
    camera.follow(target, FollowStyle::LOCKON, 0.01);
    const double goalX = 500 - 639.5;
    camera.update(1.0 / 120);
    // At 120 updates a second, 0.01 closes 2% of the gap: -2.79 of -139.5. The next update takes
    // 2% of what is left, so 0.98 x 0.98 of the gap remains.
    EXPECT_NEAR(camera.scroll.x, goalX * 0.02, 1e-9) << "0.01 x 120 / 60 of the gap";
    camera.update(1.0 / 120);
    EXPECT_NEAR(camera.scroll.x, goalX * (1 - 0.98 * 0.98), 1e-9);
}

TEST_F(CameraFollow, LerpIsClampedAndNonFiniteSnaps) {
    const struct {
        double given, stored;
    } cases[] = {{-0.5, 0}, {0.2, 0.2}, {3, 1}, {std::numeric_limits<double>::infinity(), 1},
                 {std::numeric_limits<double>::quiet_NaN(), 1}};
    // The lerp is clamped when follow() is called; no update is needed to read it back.
    for (const auto& c : cases) {
        camera.follow(target, FollowStyle::LOCKON, c.given);
        EXPECT_EQ(camera.followLerp(), c.stored) << c.given;
    }
    camera.scroll.set(0, 0);
    camera.follow(target, FollowStyle::LOCKON, std::numeric_limits<double>::infinity());
    camera.update(1.0 / 120);
    EXPECT_DOUBLE_EQ(camera.scroll.x, 500 - 639.5);
}

TEST_F(CameraFollow, FocusOnCentresAPointAndNullTargetStops) {
    camera.focusOn({1000, 400});
    // Half the view is taken from the point: 1000 - 640 and 400 - 360.
    EXPECT_EQ(camera.scroll, (Point{360, 40}));
    camera.follow(nullptr);
    camera.update(1.0 / 120);
    EXPECT_EQ(camera.scroll, (Point{360, 40}));
}

TEST(CameraEffects, FlashIsNotRestartedUnlessForced) {
    Camera camera(0, 0, 100, 100);
    int done = 0;
    camera.flash(0xFFFFFFFF, 4, [&] { ++done; });
    camera.update(1);
    EXPECT_DOUBLE_EQ(camera.flashAlpha(), 0.75);
    // Had this restarted the flash with its one second, the next update would leave 0 instead of
    // 0.5.
    camera.flash(0xFFFFFFFF, 1);  // ignored
    camera.update(1);
    EXPECT_DOUBLE_EQ(camera.flashAlpha(), 0.5);
    camera.update(2.5);
    EXPECT_EQ(done, 1);
    camera.flash(0xFFFF0000, 1, {}, false);
    EXPECT_DOUBLE_EQ(camera.flashAlpha(), 1) << "a finished flash can start again";
    camera.update(0.5);
    camera.flash(0xFFFF0000, 2, {}, true);
    EXPECT_DOUBLE_EQ(camera.flashAlpha(), 1);
}

TEST(CameraEffects, FadeRunsOnceStaysCoveredAndStopFXClears) {
    Camera camera(0, 0, 100, 100);
    int done = 0;
    camera.fade(0xFF000000, 2, false, [&] { ++done; });
    // Adding 10 rather than 1 would make a wrongly run callback show up in the count.
    camera.fade(0xFF000000, 0.1, false, [&] { done += 10; });  // ignored while running
    camera.update(1);
    EXPECT_NEAR(camera.fadeAlpha(), 0.5, 1e-5);
    camera.update(1.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(camera.fadeAlpha(), 1) << "the cover stays";
    camera.update(1);
    EXPECT_EQ(done, 1);
    // With true the fade runs the other way, from covered to clear, so a quarter of its time
    // leaves 0.75.
    camera.fade(0xFF000000, 1, true);
    camera.update(0.25);
    EXPECT_NEAR(camera.fadeAlpha(), 0.75, 1e-5);
    camera.stopFX();
    EXPECT_EQ(camera.fadeAlpha(), 0);
    EXPECT_EQ(camera.flashAlpha(), 0);
}

TEST(CameraList, ResetAddAndDefaults) {
    auto world = std::make_shared<Camera>();
    G::cameras.reset(world);
    EXPECT_EQ(G::camera, world.get());
    auto hud = std::make_shared<Camera>();
    G::cameras.add(hud);
    EXPECT_EQ(Camera::defaultCameras, (std::vector<Camera*>{world.get()})) << "added cameras are not defaults";
    G::cameras.add(std::make_shared<Camera>(), true);
    EXPECT_EQ(Camera::defaultCameras.size(), 2u);
    // Removing the current camera makes the next one in the list current.
    G::cameras.remove(world.get());
    EXPECT_EQ(G::camera, hud.get());
    Camera zoomless(0, 0, 10, 10, 0);
    EXPECT_EQ(zoomless.zoom, 1);
}

} // namespace
} // namespace flx
