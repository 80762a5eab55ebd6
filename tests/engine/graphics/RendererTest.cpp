#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <vector>

#include "support/GfxFixtures.h"
#include "support/TempFolder.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/FrameCollection.h"
#include "engine/G.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"

namespace flx {
namespace {

bool near(uint32_t actual, uint32_t expected, int tolerance = 2) {
    for (int shift : {0, 8, 16, 24}) {
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > tolerance) return false;
    }
    return true;
}

std::string hex(uint32_t v) {
    char text[12];
    std::snprintf(text, sizeof text, "%08X", v);
    return text;
}

#define EXPECT_PIXEL(shot, x, y, expected) \
    EXPECT_TRUE(near(test::pixelAt(shot, x, y), expected)) << "(" << x << ", " << y << ") is " << hex(test::pixelAt(shot, x, y))

// A world camera (scrolled, opaque) and a transparent HUD camera over it.
class TwoCameraFrame : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = Renderer::createHeadless(100, 100);
        G::renderer = renderer.get();
        world = std::make_shared<Camera>(0, 0, 100, 100);
        world->bgColor = 0xFF202020;
        world->scroll.set(5, 0);
        hud = std::make_shared<Camera>(0, 0, 100, 100);
        hud->bgColor = 0;
        G::cameras.reset(world);
        G::cameras.add(hud);
    }
    void TearDown() override { G::renderer = nullptr; }

    void drawFrame(const std::vector<std::shared_ptr<Sprite>>& sprites) {
        G::cameras.beginDraw();
        for (const auto& s : sprites) s->draw();
        G::cameras.endDraw();
        renderer->present();
    }

    std::unique_ptr<Renderer> renderer;
    std::shared_ptr<Camera> world, hud;
};

TEST_F(TwoCameraFrame, ScreenshotShowsBothCamerasInListOrder) {
    auto red = std::make_shared<Sprite>(10, 10);
    red->makeGraphic(20, 10, 0xFFFF0000);

    auto ghost = std::make_shared<Sprite>(20, 10);  // half-transparent white on the HUD
    ghost->makeGraphic(10, 10, 0xFFFFFFFF);
    ghost->setAlpha(0.5);
    ghost->cameras = {hud.get()};

    // Green left half, blue right half, turned a quarter clockwise: green ends on top.
    auto turned = std::make_shared<Sprite>(50, 50);
    turned->loadGraphic(test::paintedGraphic(4, 2, [](int x, int) { return x < 2 ? 0xFF00FF00u : 0xFF0000FFu; }));
    turned->scale.set(5, 5);
    turned->angle = 90;

    // Stored turned in the atlas (green on top as stored): shown green on the left.
    auto stored = std::make_shared<Sprite>(70, 80);
    auto atlas = std::make_shared<FrameCollection>(
        test::paintedGraphic(2, 4, [](int, int y) { return y < 2 ? 0xFF00FF00u : 0xFF0000FFu; }));
    atlas->frames.push_back({"turned", {0, 0, 2, 4}, true, {}, {4, 2}});
    stored->setFrames(atlas);
    stored->scale.set(3, 3);

    drawFrame({red, ghost, turned, stored});
    SDL_Surface* shot = renderer->renderToSurface();
    ASSERT_NE(shot, nullptr);

    EXPECT_PIXEL(shot, 6, 12, 0xFFFF0000);   // red starts at 10 - scroll 5
    EXPECT_PIXEL(shot, 27, 12, 0xFF8F8F8F);  // HUD ghost over the world background
    EXPECT_PIXEL(shot, 22, 12, 0xFFFF7F7F);  // ghost over red
    EXPECT_PIXEL(shot, 40, 40, 0xFF202020);  // world background
    EXPECT_PIXEL(shot, 47, 45, 0xFF00FF00);  // turned about (52, 51): x 42..52, green on y 41..51
    EXPECT_PIXEL(shot, 47, 58, 0xFF0000FF);
    EXPECT_PIXEL(shot, 62, 81, 0xFF00FF00);  // stored-turned: x 61..73, green left
    EXPECT_PIXEL(shot, 72, 81, 0xFF0000FF);
    SDL_FreeSurface(shot);
}

// A camera's background covers what the cameras before it drew, exactly when it is opaque, and
// blends over it when it is not; the same in a screenshot and in every frame of an off-screen
// renderer, which rasterises each presented frame as a window does.
TEST_F(TwoCameraFrame, AnOpaqueBackgroundCoversTheCamerasBeforeItAndATranslucentOneBlends) {
    auto offscreen = Renderer::createOffscreen(100, 100);
    ASSERT_TRUE(offscreen);
    EXPECT_FALSE(offscreen->headless());
    EXPECT_TRUE(renderer->headless());
    for (const uint32_t hudBackground : {0xFF3366CCu, 0x803366CCu}) {
        hud->bgColor = hudBackground;
        auto sprite = std::make_shared<Sprite>(0, 0);
        sprite->makeGraphic(100, 100, 0xFFFF0000);
        sprite->cameras = {world.get()};
        for (Renderer* target : {renderer.get(), offscreen.get()}) {
            G::renderer = target;
            drawFrame({sprite});
            SDL_Surface* shot = target->renderToSurface();
            if (hudBackground >> 24 == 0xFF) EXPECT_EQ(test::pixelAt(shot, 50, 50), hudBackground);
            else EXPECT_PIXEL(shot, 50, 50, 0xFF983366);
            SDL_FreeSurface(shot);
        }
    }
    G::renderer = renderer.get();
}

TEST_F(TwoCameraFrame, FlipZoomFlashAndClipping) {
    auto halves = std::make_shared<Sprite>(45, 40);
    halves->loadGraphic(test::paintedGraphic(10, 10, [](int x, int) { return x < 5 ? 0xFFFF0000u : 0xFF00FF00u; }));
    halves->flipX = true;
    world->zoom = 2;  // about the centre (50, 50): the sprite covers 30..50 x 30..50 after the scroll
    hud->x = 50;      // the HUD now covers only the right half of the window
    hud->flash(0xFFFFFFFF, 1);
    hud->update(0.5);
    drawFrame({halves});
    SDL_Surface* shot = renderer->renderToSurface();
    EXPECT_PIXEL(shot, 33, 40, 0xFF00FF00);  // flipped: green on the left
    EXPECT_PIXEL(shot, 47, 40, 0xFFFF0000);
    EXPECT_PIXEL(shot, 20, 40, 0xFF202020);  // no flash left of the HUD
    EXPECT_PIXEL(shot, 80, 40, 0xFF8F8F8F);  // half a flash over the background
    SDL_FreeSurface(shot);
}

TEST_F(TwoCameraFrame, SavedScreenshotReadsBackAndFramesDoNotPileUp) {
    test::TempFolder folder;
    auto block = std::make_shared<Sprite>(10, 10);
    block->makeGraphic(10, 10, 0xFF0000FF);
    drawFrame({block});
    drawFrame({block});
    EXPECT_EQ(renderer->quadCount(), 1u) << "each frame starts empty";
    const auto file = (folder / "shots/frame.png").string();
    ASSERT_TRUE(renderer->saveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(argb->w, 100);
    EXPECT_PIXEL(argb, 8, 12, 0xFF0000FF);
    EXPECT_PIXEL(argb, 2, 12, 0xFF202020);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(loaded);
}

// The window path (SDL's dummy video driver here): the presented frame and its screenshot agree.
// What SDL's software renderer draws of one textured quad, uncut: the reference for the renderer's
// own drawing of it.
SDL_Surface* drawnWholeBySdl(const Graphic& graphic, const Point (&corners)[4], const SDL_Rect& viewport,
                             bool smooth, int width, int height) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, graphic.surface());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_RenderSetClipRect(sdl, &viewport);
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<SDL_Vertex> vertices;
    for (int i : {0, 1, 2, 0, 2, 3})
        vertices.push_back({{float(corners[i].x), float(corners[i].y)}, {255, 255, 255, 255}, uv[i]});
    SDL_RenderGeometry(sdl, texture, vertices.data(), int(vertices.size()), nullptr, 0);
    SDL_RenderPresent(sdl);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(sdl);
    return target;
}

// A picture larger than the frame (a stage's backdrop) is cut to what shows before SDL's software
// renderer copies it, which would otherwise scale it whole every frame: what shows is what SDL draws
// of it uncut, up to a sliver of a pixel in where its texels fall, on every side and in any view.
TEST(SoftwareRenderer, APictureReachingPastItsViewLooksAsIfDrawnWhole) {
    // Steep but smooth, so a texel out of place shows as a difference of several levels.
    const auto wave = [](int v) { return uint32_t(std::abs((v * 9) % 510 - 255)); };
    const auto picture = test::paintedGraphic(300, 200, [&](int x, int y) {
        return 0xFF000000u | wave(x) << 16 | wave(y) << 8 | wave(x + y);
    });
    struct Case {
        const char* name;
        double x, y, scale;
        SDL_Rect viewport;
        bool smooth;
    };
    const Case cases[] = {
        {"enlarged, past the top left", -37.3, -20.6, 1.23, {0, 0, 160, 120}, true},
        {"reduced, past every side", -50.5, -10.2, 0.77, {0, 0, 160, 120}, true},
        {"enlarged, pixelated", -81.7, -45.4, 1.61, {0, 0, 160, 120}, false},
        {"a view inside the surface", -20.25, -30.75, 1.1, {10, 12, 100, 80}, true},
        {"wholly off the view", 170.5, 10, 1.2, {0, 0, 160, 120}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto renderer = Renderer::createOffscreen(160, 120);
        ASSERT_TRUE(renderer);
        const double w = 300 * c.scale, h = 200 * c.scale;
        const Point corners[4] = {{c.x, c.y}, {c.x + w, c.y}, {c.x + w, c.y + h}, {c.x, c.y + h}};
        const Point texCoords[4] = {{0, 0}, {300, 0}, {300, 200}, {0, 200}};
        renderer->beginFrame();
        const int layer = renderer->addLayer({double(c.viewport.x), double(c.viewport.y), double(c.viewport.w),
                                              double(c.viewport.h)}, 0xFF000000);
        renderer->drawQuad(layer, picture, corners, texCoords, 0xFFFFFFFF, c.smooth);
        SDL_Surface* shot = renderer->renderToSurface();
        SDL_Surface* whole = drawnWholeBySdl(*picture, corners, c.viewport, c.smooth, 160, 120);
        // Smooth texels shade by a level or two; a pixelated one may take its neighbour's place
        // where a texel edge falls within the sliver.
        const auto matches = [&](int x, int y) {
            const int reach = c.smooth ? 0 : 1;
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx)
                    if (x + dx >= 0 && x + dx < 160 && y + dy >= 0 && y + dy < 120 &&
                        near(test::pixelAt(shot, x, y), test::pixelAt(whole, x + dx, y + dy), 3))
                        return true;
            return false;
        };
        int off = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 160; ++x) off += !matches(x, y);
        EXPECT_EQ(off, 0);
        SDL_FreeSurface(shot);
        SDL_FreeSurface(whole);
    }
}

// Whatever a layer draws before an opaque quad covering its whole view is hidden, and is not drawn at
// all: a hidden picture is never even painted. Anything that lets a pixel through is drawn as ever.
TEST(SoftwareRenderer, WhatAnOpaqueCoverHidesIsNotDrawn) {
    struct Case {
        const char* name;
        uint32_t coverPixel;  // the cover's pixels
        uint32_t tint;        // the colour it is drawn with
        double left;          // its left edge (the view starts at 0)
        bool hidden;
    };
    const Case cases[] = {
        {"an opaque picture over the whole view", 0xFF2040C0, 0xFFFFFFFF, -3, true},
        {"drawn a little translucent", 0xFF2040C0, 0xFEFFFFFF, -3, false},
        {"a picture with translucent pixels", 0xF02040C0, 0xFFFFFFFF, -3, false},
        {"short of the view's edge", 0xFF2040C0, 0xFFFFFFFF, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto renderer = Renderer::createOffscreen(64, 48);
        ASSERT_TRUE(renderer);
        bool painted = false;
        auto under = Graphic::blank(10, 10);
        under->setPendingPaint([&] { painted = true; });
        const auto cover = test::paintedGraphic(70, 60, [&](int, int) { return c.coverPixel; });
        renderer->beginFrame();
        const int layer = renderer->addLayer({0, 0, 64, 48}, 0xFFFF0000);
        const Point small[4] = {{5, 5}, {15, 5}, {15, 15}, {5, 15}};
        const Point smallTex[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
        renderer->drawQuad(layer, under, small, smallTex, 0xFFFFFFFF, true);
        const Point whole[4] = {{c.left, -3}, {67, -3}, {67, 57}, {c.left, 57}};
        const Point wholeTex[4] = {{0, 0}, {70, 0}, {70, 60}, {0, 60}};
        renderer->drawQuad(layer, cover, whole, wholeTex, c.tint, true);
        SDL_Surface* shot = renderer->renderToSurface();
        EXPECT_EQ(painted, !c.hidden);
        if (c.hidden) {
            EXPECT_EQ(test::pixelAt(shot, 32, 24), 0xFF2040C0u);
        }
        SDL_FreeSurface(shot);
    }
}

TEST(WindowRenderer, PresentsAndScreenshotsTheLogicalFrame) {
    test::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 200, 100, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto renderer = Renderer::createForWindow(window, 100, 50);
        ASSERT_NE(renderer, nullptr);
        EXPECT_FALSE(renderer->headless());
        G::renderer = renderer.get();
        G::cameras.reset(std::make_shared<Camera>(0, 0, 100, 50));
        auto block = std::make_shared<Sprite>(60, 10);
        block->makeGraphic(20, 20, 0xFFFFFF00);
        block->antialiasing = true;
        for (int frame = 0; frame < 2; ++frame) {
            G::cameras.beginDraw();
            block->draw();
            G::cameras.endDraw();
            renderer->present();
        }
        SDL_Surface* shot = renderer->renderToSurface();
        EXPECT_EQ(shot->w, 100) << "logical size, not the window's";
        EXPECT_PIXEL(shot, 70, 20, 0xFFFFFF00);
        EXPECT_PIXEL(shot, 50, 20, 0xFF000000);
        SDL_FreeSurface(shot);
        G::renderer = nullptr;
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A picture read from a file keeps no decoded copy once the window's texture holds it (made as it is
// read), and one texture draws it smoothed and pixelated in the same frame; whatever needs its
// pixels again (a screenshot, a pixel read) gets them from the file. Pictures made in code keep
// their pixels.
TEST(WindowRenderer, PictureFromAFileIsHeldOnceByItsTexture) {
    test::ScopedEnv driver("SDL_VIDEODRIVER", "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 100, 50, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        test::TempFolder folder(true);
        test::writePng(folder / "assets/images/tile.png",
                       *test::paintedGraphic(8, 8, [](int x, int) { return x < 4 ? 0xFFFF0000u : 0xFF0000FFu; }));
        auto renderer = Renderer::createForWindow(window, 100, 50);
        ASSERT_NE(renderer, nullptr);
        G::renderer = renderer.get();
        G::cameras.reset(std::make_shared<Camera>(0, 0, 100, 50));
        auto smooth = std::make_shared<Sprite>(0, 0);
        smooth->loadGraphic("assets/images/tile.png");
        smooth->setGraphicSize(40, 40);
        smooth->updateHitbox();
        smooth->antialiasing = true;
        auto sharp = std::make_shared<Sprite>(50, 0);
        sharp->loadGraphic("assets/images/tile.png");
        sharp->setGraphicSize(40, 40);
        sharp->updateHitbox();
        auto made = std::make_shared<Sprite>(0, 45);
        made->makeGraphic(4, 4, 0xFF00FF00);
        ASSERT_EQ(smooth->graphic(), sharp->graphic());
        EXPECT_FALSE(smooth->graphic()->holdsPixels()) << "the texture is made as the picture is read";

        G::cameras.beginDraw();
        for (const auto& s : {smooth, sharp, made}) s->draw();
        G::cameras.endDraw();
        renderer->present();
        EXPECT_FALSE(smooth->graphic()->holdsPixels());
        EXPECT_TRUE(made->graphic()->holdsPixels());

        SDL_Surface* shot = renderer->renderToSurface();
        EXPECT_PIXEL(shot, 2, 20, 0xFFFF0000);
        EXPECT_PIXEL(shot, 88, 20, 0xFF0000FF);
        EXPECT_PIXEL(shot, 1, 46, 0xFF00FF00);
        SDL_FreeSurface(shot);
        EXPECT_EQ(smooth->graphic()->pixel(6, 1), 0xFF0000FFu);
        G::renderer = nullptr;
        Graphic::clearCache();
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Ways to draw a 40 x 30 graphic into a 100 x 100 frame.
struct QuadCase {
    const char* what;
    Point corners[4];
    Point tex[4];
    uint32_t tint;
    bool smooth;
};
const QuadCase quadCases[] = {
    {"whole, natural size", {{10, 10}, {50, 10}, {50, 40}, {10, 40}}, {{0, 0}, {40, 0}, {40, 30}, {0, 30}}, 0xFFFFFFFF, false},
    {"a part, stretched", {{5, 5}, {95, 5}, {95, 60}, {5, 60}}, {{10, 5}, {20, 5}, {20, 25}, {10, 25}}, 0xFFFFFFFF, true},
    {"one pixel of it", {{30, 30}, {31, 30}, {31, 31}, {30, 31}}, {{39, 29}, {40, 29}, {40, 30}, {39, 30}}, 0xFFFFFFFF, false},
    {"flipped and tinted", {{60, 0}, {20, 0}, {20, 30}, {60, 30}}, {{0, 0}, {40, 0}, {40, 30}, {0, 30}}, 0x80FF8040, false},
    {"quarter-turned", {{70, 10}, {70, 50}, {40, 50}, {40, 10}}, {{0, 0}, {40, 0}, {40, 30}, {0, 30}}, 0xFFFFFFFF, true},
    {"turned at an angle", {{50, 5}, {85, 40}, {60, 65}, {25, 30}}, {{0, 0}, {40, 0}, {40, 30}, {0, 30}}, 0xFFFFFFFF, true},
};

// Records one quad over a grey background.
void recordQuad(Renderer& renderer, const std::shared_ptr<Graphic>& g, const QuadCase& c) {
    renderer.beginFrame();
    const int layer = renderer.addLayer({0, 0, 100, 100}, 0xFF202020);
    renderer.drawQuad(layer, g, c.corners, c.tex, c.tint, c.smooth);
}

int differingPixels(SDL_Surface* a, SDL_Surface* b) {
    int differing = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) differing += test::pixelAt(a, x, y) != test::pixelAt(b, x, y);
    return differing;
}

// A one-colour graphic keeps a single pixel until part of it is painted; its pixels read, and its
// screenshot shows, the same as the colour painted pixel by pixel.
TEST(OneColourGraphic, ReadsAndShowsLikeItsPaintedPixels) {
    const auto bar = Graphic::solid(40, 30, 0xFF00FF00);
    EXPECT_EQ(bar->width(), 40);
    EXPECT_EQ(bar->textureSource()->w * bar->textureSource()->h, 1);
    EXPECT_EQ(bar->pixel(39, 29), 0xFF00FF00u);
    EXPECT_EQ(bar->pixel(40, 0), 0u) << "outside";
    bar->fillRect(0, 0, 40, 30, 0xFF0000FF);
    EXPECT_EQ(bar->textureSource()->w, 1) << "painted all over: still one colour";
    bar->fillRect(2, 2, 10, 10, 0xFFFFFFFF);
    EXPECT_EQ(bar->pixel(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(bar->pixel(20, 20), 0xFF0000FFu);
    EXPECT_EQ(bar->surface()->w, 40);
    const auto dot = Graphic::solid(3, 3, 0xFF000000);
    dot->setPixel(1, 1, 0xFFFFFFFF);
    EXPECT_EQ(dot->pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(dot->pixel(1, 1), 0xFFFFFFFFu);

    auto renderer = Renderer::createHeadless(100, 100);
    for (const QuadCase& c : {quadCases[1], quadCases[3]}) {
        recordQuad(*renderer, test::paintedGraphic(40, 30, [](int, int) { return 0x80FF0000u; }), c);
        SDL_Surface* expected = renderer->renderToSurface();
        recordQuad(*renderer, Graphic::solid(40, 30, 0x80FF0000u), c);
        SDL_Surface* actual = renderer->renderToSurface();
        EXPECT_EQ(differingPixels(actual, expected), 0) << c.what;
        SDL_FreeSurface(expected);
        SDL_FreeSurface(actual);
    }
}

// On the graphics card the single pixel is stretched over the graphic: every way of drawing it gives
// the frame its painted pixels give. Runs only where there is a display with an accelerated renderer.
TEST(OneColourGraphic, DrawsOnTheGraphicsCardLikeItsPaintedPixels) {
    if (!std::getenv("DISPLAY") || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no display";
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, 100, 100, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        auto renderer = Renderer::createForWindow(window, 100, 100);
        ASSERT_NE(renderer, nullptr);
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer->sdlRenderer(), &info);
        if (!(info.flags & SDL_RENDERER_ACCELERATED)) {
            renderer.reset();
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            GTEST_SKIP() << "no accelerated renderer";
        }
        SDL_Texture* target = SDL_CreateTexture(renderer->sdlRenderer(), SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_TARGET, 100, 100);
        ASSERT_NE(target, nullptr) << SDL_GetError();
        SDL_SetRenderTarget(renderer->sdlRenderer(), target);
        const auto drawn = [&](const std::shared_ptr<Graphic>& g, const QuadCase& c) {
            recordQuad(*renderer, g, c);
            renderer->present();
            SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
            SDL_RenderReadPixels(renderer->sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
            return shot;
        };
        for (const uint32_t colour : {0xFF3080C0u, 0x80FF0000u}) {
            const auto one = Graphic::solid(40, 30, colour);
            const auto painted = test::paintedGraphic(40, 30, [&](int, int) { return colour; });
            for (const QuadCase& c : quadCases) {
                SDL_Surface* expected = drawn(painted, c);
                SDL_Surface* actual = drawn(one, c);
                EXPECT_EQ(differingPixels(actual, expected), 0) << c.what << ", colour " << hex(colour);
                SDL_FreeSurface(expected);
                SDL_FreeSurface(actual);
            }
            EXPECT_EQ(one->textureSource()->w, 1) << "drawing kept it one pixel";
        }
        SDL_SetRenderTarget(renderer->sdlRenderer(), nullptr);
        SDL_DestroyTexture(target);
    }
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace flx
