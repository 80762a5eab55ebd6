/*
 * Checks how a sprite's scale, hit box, origin, offset and current frame depend on one another,
 * and where a drawn sprite lands on screen. The tests of pure geometry read the fields back
 * without drawing. Those that draw lend a local headless renderer to the global `G::renderer` and
 * clear the pointer before that renderer is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/GfxFixtures.h"
#include "support/TempFolder.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/FrameCollection.h"
#include "engine/G.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/core/Trace.h"

namespace flx {
namespace {

// One requested size and the scale expected from it on a 40 x 20 picture.
struct SizeCase {
    double w, h;
    double scaleX, scaleY;
};

TEST(SpriteGeometry, SetGraphicSizeKeepsTheAspectForAZeroSide) {
    const SizeCase cases[] = {
        {100, 0, 2.5, 2.5},  // height follows width
        {0, 20, 1, 1},       // width follows height
        {60, 40, 1.5, 2},    // both given
        {0, 0, 1, 1},        // nothing changes
        {-5, -5, 1, 1},
    };
    // A fresh sprite for each row, so no scale carries over. Row {100, 0} gives 100 / 40 = 2.5 on
    // both axes; row {60, 40} gives 60 / 40 = 1.5 and 40 / 20 = 2.
    for (const auto& c : cases) {
        Sprite s;
        s.makeGraphic(40, 20);
        s.setGraphicSize(c.w, c.h);
        EXPECT_DOUBLE_EQ(s.scale.x, c.scaleX) << c.w << " x " << c.h;
        EXPECT_DOUBLE_EQ(s.scale.y, c.scaleY) << c.w << " x " << c.h;
        EXPECT_EQ(s.width, 40) << "the hit box waits for updateHitbox";
    }
}

TEST(SpriteGeometry, UpdateHitboxCentresThePictureOnTheScaledBox) {
    Sprite s(10, 20);
    s.makeGraphic(40, 20);
    // A mirrored sprite still gets a positive box: 40 x |-2| = 80. The offset is half of picture
    // minus box, here (40 - 80) / 2 = -20 and (20 - 10) / 2 = 5.
    s.scale.set(-2, 0.5);
    s.updateHitbox();
    EXPECT_DOUBLE_EQ(s.width, 80);
    EXPECT_DOUBLE_EQ(s.height, 10);
    EXPECT_DOUBLE_EQ(s.offset.x, -20);
    EXPECT_DOUBLE_EQ(s.offset.y, 5);
    EXPECT_EQ(s.origin, (Point{20, 10}));

    s.width = 30;  // a direct write, as games do
    s.height = 12;
    s.centerOffsets();
    EXPECT_EQ(s.offset, (Point{5, 4}));
    // With `true` the position moves by the new offset as well: 10 + 5 and 20 + 4.
    s.centerOffsets(true);
    EXPECT_EQ((Point{s.x, s.y}), (Point{15, 24}));
}

TEST(SpriteGeometry, NewFramesResetTheBoxButAnimationFramesOnlyTheFrameSize) {
    Sprite s(100, 50);
    auto frames = std::make_shared<FrameCollection>(Graphic::blank(64, 32));
    frames->frames.push_back({"small0", {0, 0, 16, 16}, false, {}, {16, 16}});
    frames->frames.push_back({"small1", {16, 0, 32, 32}, false, {}, {32, 32}});
    s.scale.set(3, 3);
    s.setFrames(frames);
    EXPECT_EQ(s.width, 16);
    EXPECT_EQ(s.origin, (Point{8, 8}));
    EXPECT_EQ(s.scale, (Point{3, 3})) << "scale survives new frames";

    s.animation.add("grow", {0, 1}, 1, false);
    s.animation.play("grow");
    // At one frame per second, 1.01 s crosses a single frame boundary and shows the second frame.
    s.update(1.01);
    EXPECT_EQ(s.frameIndex(), 1);
    EXPECT_EQ(s.frameWidth, 32);
    EXPECT_EQ(s.width, 16) << "hit box untouched by frame changes";
    EXPECT_EQ(s.origin, (Point{8, 8}));
    // The midpoint uses the unscaled size of the frame shown, not the hit box.
    EXPECT_EQ(s.getGraphicMidpoint(), (Point{116, 66}));
}

TEST(SpriteGeometry, LoadGraphicCellsAndAlphaClamp) {
    Sprite s;
    s.loadGraphic(Graphic::blank(150 * 3, 150 * 2), true, 150, 150);
    EXPECT_EQ(s.numFrames(), 6);
    // 450 x 300 in cells of 150 makes 3 columns and 2 rows, so index 4 is the middle of the second
    // row.
    EXPECT_EQ(s.frames()->frames[4].region, (Rect{150, 150, 150, 150})) << "cells numbered row by row";
    Sprite square;
    square.loadGraphic(Graphic::blank(40, 10), true);
    EXPECT_EQ(square.numFrames(), 4) << "cell side defaults to the image height";

    s.setAlpha(1.7);
    EXPECT_EQ(s.alpha(), 1);
    s.setAlpha(-0.2);
    EXPECT_EQ(s.alpha(), 0);
}

TEST(SpriteGeometry, MissingImageTracesItsNameAndDrawsNothing) {
    test::TempFolder folder(true);
    std::vector<std::string> lines;
    setTraceSink([&](const std::string& line) { lines.push_back(line); });
    Sprite s(0, 0, "assets/images/nothing-here.png");
    // Unhooked ahead of the ASSERT, which returns on failure: the sink refers to the local `lines`
    // and must not outlive it.
    setTraceSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("assets/images/nothing-here.png"), std::string::npos);
    EXPECT_EQ(s.frame(), nullptr);

    auto renderer = Renderer::createHeadless(64, 64);
    G::renderer = renderer.get();
    G::cameras.reset(std::make_shared<Camera>(0, 0, 64, 64));
    G::cameras.beginDraw();
    s.draw();
    EXPECT_EQ(renderer->quadCount(), 0u);
    G::renderer = nullptr;
}

// A sprite's drawn corners under scroll, scroll factor, offset, scale about the origin and zoom.
TEST(SpriteGeometry, ScreenPlacementUnderScrollAndZoom) {
    Camera camera(0, 0, 200, 100, 2);
    camera.scroll.set(50, 10);
    // The camera-space point (100, 50) is the centre: it stays put under zoom.
    EXPECT_EQ(camera.toScreen({100, 50}), (Point{100, 50}));
    // (110 - 100) x 2 + 100 = 120 and (40 - 50) x 2 + 50 = 30. The scroll plays no part, as the
    // input is already in camera space.
    EXPECT_EQ(camera.toScreen({110, 40}), (Point{120, 30}));

    auto renderer = Renderer::createHeadless(200, 100);
    G::renderer = renderer.get();
    camera.beginDraw(*renderer);
    Sprite s(130, 40);
    s.makeGraphic(10, 10, 0xFFFF0000);
    s.scrollFactor.set(0.5, 1);
    s.offset.set(5, 0);
    s.scale.set(2, 2);
    s.cameras = {&camera};
    s.draw();
    G::renderer = nullptr;
    // Camera space: x = 130 - 25 - 5 = 100, y = 40 - 10 = 30; scaled x2 about (5, 5): 95..115,
    // 25..45; zoom x2 about (100, 50): 90..130, 0..40.
    SDL_Surface* shot = renderer->renderToSurface();
    ASSERT_NE(shot, nullptr);
    // Two points just inside opposite corners of the square, then three just outside its left,
    // right and bottom edges. Its top edge is screen row 0, so there is nothing to sample above
    // it.
    EXPECT_EQ(test::pixelAt(shot, 91, 1), 0xFFFF0000u);
    EXPECT_EQ(test::pixelAt(shot, 128, 38), 0xFFFF0000u);
    EXPECT_EQ(test::pixelAt(shot, 88, 20), 0xFF000000u);
    EXPECT_EQ(test::pixelAt(shot, 132, 20), 0xFF000000u);
    EXPECT_EQ(test::pixelAt(shot, 110, 42), 0xFF000000u);
    SDL_FreeSurface(shot);
}

} // namespace
} // namespace flx
