/*
 * Checks colour blending on packed ARGB values, then the pictures painted from such colours:
 * gradient sprites and checkerboard grids, read back pixel by pixel.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Color.h"
#include "engine/graphics/Gradient.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/GridOverlay.h"
#include "engine/graphics/Sprite.h"

namespace flx {
namespace {

TEST(Color, InterpolateTruncatesEachChannel) {
    EXPECT_EQ(Color::interpolate(0xFF000000, 0xFFFFFFFF, 0.5), 0xFF7F7F7Fu);
    // Each channel is blended alone and cut: alpha 63.75 gives 3F, red 191.25 gives BF, blue 63.75
    // gives 3F.
    EXPECT_EQ(Color::interpolate(0x00FF0000, 0xFF0000FF, 0.25), 0x3FBF003Fu);
    EXPECT_EQ(Color::interpolate(0xFF102030, 0xFF405060, 0), 0xFF102030u);
    EXPECT_EQ(Color::interpolate(0xFF102030, 0xFF405060, 1), 0xFF405060u);
}

TEST(Color, GradientSpacesStepsByTheEase) {
    const auto quadIn = [](double t) { return t * t; };
    // Three steps lie at 0, 0.5 and 1; the ease turns the middle one into 0.25 and leaves the ends
    // alone.
    const auto steps = Color::gradient(0xFF00FFFF, 0xFF7EFBFF, 3, quadIn);
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0], 0xFF00FFFFu);
    EXPECT_EQ(steps[1], Color::interpolate(0xFF00FFFF, 0xFF7EFBFF, 0.25));
    EXPECT_EQ(steps[2], 0xFF7EFBFFu);
    EXPECT_EQ(Color::gradient(0xFF000000, 0xFFFFFFFF, 1), (std::vector<uint32_t>{0xFF000000}));
    EXPECT_TRUE(Color::gradient(0xFF000000, 0xFFFFFFFF, 0).empty());
}

TEST(Gradient, VerticalSpriteRunsTopToBottom) {
    auto sprite = Gradient::createGradientSprite(4, 100, {0xFF000000, 0xFF0000FF, 0xFFFF0000});
    EXPECT_EQ(sprite->width, 4);
    EXPECT_EQ(sprite->height, 100);
    const auto& g = *sprite->graphic();
    // Three colours make two spans of 50 rows. The centre of row 0 is 0.5 / 50 = 0.01 into the
    // first span, row 50 as far into the second.
    EXPECT_EQ(g.pixel(0, 0), Color::interpolate(0xFF000000, 0xFF0000FF, 0.01));  // rows sample their centre
    EXPECT_EQ(g.pixel(3, 50), Color::interpolate(0xFF0000FF, 0xFFFF0000, 0.01));
    EXPECT_EQ(g.pixel(2, 99), Color::interpolate(0xFF0000FF, 0xFFFF0000, 0.99));
    EXPECT_EQ(g.pixel(0, 10), g.pixel(3, 10)) << "rows are uniform";
}

TEST(GridOverlay, CheckerboardAlternatesRows) {
    auto grid = GridOverlay::create(40, 40, 160, 80);
    const auto& g = *grid->graphic();
    EXPECT_EQ(g.pixel(0, 0), GridOverlay::LIGHT);
    EXPECT_EQ(g.pixel(45, 5), GridOverlay::DARK);
    EXPECT_EQ(g.pixel(5, 45), GridOverlay::DARK);
    EXPECT_EQ(g.pixel(45, 45), GridOverlay::LIGHT);
    // Without alternation the second row simply continues the first, and after four cells the next
    // is light again.
    auto stripes = GridOverlay::createGrid(40, 40, 160, 80, false);
    EXPECT_EQ(stripes->pixel(5, 45), GridOverlay::LIGHT) << "four cells a row: the run repeats";
}

} // namespace
} // namespace flx
