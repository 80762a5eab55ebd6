/*
 * Checks that a picture file with fewer pixels than its shown size behaves like the full one. The
 * fixture writes the same three-colour picture in both forms. One test compares sizes and single
 * pixels of the loaded graphic, the other draws each form through a sprite and a camera and
 * compares the two screens pixel by pixel.
 */
#include <gtest/gtest.h>

#include "support/GfxFixtures.h"
#include "support/TempFolder.h"
#include "engine/G.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/FrameCollection.h"
#include "engine/graphics/Graphic.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"

#include <memory>
#include <string>

namespace flx {
namespace {

// Red top left, blue top right, green bottom half.
uint32_t quarters(int x, int y, int w, int h) {
    // The lower half is decided first, so green spans the full width and the left and right
    // colours meet only above it.
    if (y >= h / 2) return 0xFF00FF00u;
    return x < w / 2 ? 0xFFFF0000u : 0xFF0000FFu;
}

class StoredSmaller : public ::testing::Test {
protected:
    void SetUp() override {
        // The same picture twice: 80 x 40 pixels, and 20 x 10 pixels shown at 80 x 40.
        test::writePng(folder / "assets/images/full.png",
                       *test::paintedGraphic(80, 40, [](int x, int y) { return quarters(x, y, 80, 40); }));
        test::writePngShownAt(folder / "assets/images/small.png",
                              *test::paintedGraphic(20, 10, [](int x, int y) { return quarters(x, y, 20, 10); }), 80, 40);
    }
    // Both tests load the same paths, so nothing may stay cached from the previous test's folder.
    void TearDown() override { Graphic::clearCache(); }

    test::TempFolder folder{true};
};

TEST_F(StoredSmaller, APictureStoredSmallerHasItsShownSize) {
    for (const bool whenDrawn : {false, true}) {
        // Without a clear, the second turn would be handed the graphic of the first and not try
        // the other way of loading.
        Graphic::clearCache();
        const auto small = whenDrawn ? Graphic::fromAssetWhenDrawn("assets/images/small.png")
                                     : Graphic::fromAsset("assets/images/small.png");
        ASSERT_NE(small, nullptr);
        EXPECT_EQ(small->width(), 80) << whenDrawn;
        EXPECT_EQ(small->height(), 40) << whenDrawn;
        EXPECT_EQ(small->pixelWidth(), 20) << whenDrawn;
        EXPECT_EQ(small->pixelHeight(), 10) << whenDrawn;
        // Points of the shown size read the stored pixel under them.
        EXPECT_EQ(small->pixel(79, 0), 0xFF0000FFu) << whenDrawn;
        // Four shown pixels share a stored one: x 39 reads column 9, the last red one, and rows 19
        // and 20 read rows 4 and 5, either side of the green edge.
        EXPECT_EQ(small->pixel(39, 0), 0xFFFF0000u) << whenDrawn;
        EXPECT_EQ(small->pixel(0, 20), 0xFF00FF00u) << whenDrawn;
        EXPECT_EQ(small->pixel(0, 19), 0xFFFF0000u) << whenDrawn;
        EXPECT_EQ(small->pixel(80, 0), 0u) << "outside the shown size";
    }
    const auto full = Graphic::fromAsset("assets/images/full.png");
    EXPECT_EQ(full->width(), full->pixelWidth());
    EXPECT_EQ(full->height(), full->pixelHeight());
}

TEST_F(StoredSmaller, ASpriteOfAPictureStoredSmallerKeepsItsSizesAndCoversTheSameScreen) {
    auto renderer = Renderer::createHeadless(100, 100);
    // A plain pointer to a local object, so it must be set to null before the test ends.
    G::renderer = renderer.get();
    G::cameras.reset(std::make_shared<Camera>(0, 0, 100, 100));
    SDL_Surface* shots[2] = {};
    for (const char* name : {"full", "small"}) {
        auto sprite = std::make_shared<Sprite>(10, 30);
        sprite->loadGraphic(std::string("assets/images/") + name + ".png");
        EXPECT_EQ(sprite->frameWidth, 80) << name;
        EXPECT_EQ(sprite->frameHeight, 40) << name;
        // Only the width is given; the height follows the 80 x 40 proportions to 20.
        // updateHitbox() then brings width and height in line with the scaled picture.
        sprite->setGraphicSize(40);
        sprite->updateHitbox();
        EXPECT_EQ(sprite->width, 40) << name;
        EXPECT_EQ(sprite->height, 20) << name;
        G::cameras.beginDraw();
        sprite->draw();
        G::cameras.endDraw();
        // Slot 0 holds the full picture, slot 1 the small one, chosen by the first letter of the
        // name.
        shots[name[0] == 's'] = renderer->renderToSurface();
    }
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(test::pixelAt(shots[0], x, y), test::pixelAt(shots[1], x, y)) << "(" << x << ", " << y << ")";
    // The sprite covers x 10 to 49 and y 30 to 49, so these are its first and last pixels. They
    // also rule out two equal but blank screens.
    EXPECT_EQ(test::pixelAt(shots[1], 10, 30), 0xFFFF0000u) << "drawn where the full picture is";
    EXPECT_EQ(test::pixelAt(shots[1], 49, 49), 0xFF00FF00u);
    // The screenshots belong to the caller and are freed here.
    for (SDL_Surface* shot : shots) SDL_FreeSurface(shot);
    G::renderer = nullptr;
}

} // namespace
} // namespace flx
