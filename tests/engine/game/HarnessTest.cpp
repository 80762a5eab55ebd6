/*
 * Runs small states inside a Harness and checks what comes out at the far end: pixels read back
 * from the renderer, a widget event arriving at a state, and scripted input seen by the game. Each
 * test gives its Harness a factory for the first state, advances it by frames and reads results
 * through the globals in G. Drawing is a step of its own, so the wipe test calls draw() after each
 * advance and before it copies the surface.
 */
#include "support/Harness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/G.h"
#include "engine/input/KeyCode.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Sprite.h"
#include "engine/game/SubState.h"
#include "engine/core/Trace.h"
#include "engine/game/TransitionableState.h"
#include "engine/game/UIState.h"

namespace {

using flx::G;
using flx::test::Harness;

// Converting to ARGB8888 first lets callers compare and shift channels whatever format the surface
// came in. The pitch is in bytes, so dividing by 4 gives the pixels per row, padding included.
// Only the converted copy is freed here; the caller still owns its surface, and x and y must lie
// inside it.
uint32_t pixelAt(SDL_Surface* surface, int x, int y) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    const uint32_t pixel = static_cast<const uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x];
    SDL_FreeSurface(argb);
    return pixel;
}

// A red screen that plays a downward wipe when it is left.
struct RedScreen : flx::TransitionableState {
    RedScreen()
        : TransitionableState(nullptr, std::make_shared<flx::TransitionData>(
                                           flx::TransitionType::Fade, 0xFF000000, 0.5, flx::Point{0, 1},
                                           flx::TransitionTileData{}, flx::Rect{-200, -200, 1680, 1000})) {}
    void create() override {
        auto red = std::make_shared<flx::Sprite>();
        red->makeGraphic(G::width, G::height, 0xFFFF0000);
        add(red);
        TransitionableState::create();
        FLX_TRACE("red screen up");
    }
};

TEST(HarnessTest, ScreenshotsShowTheStateAndTheExitWipe) {
    Harness h([] { return std::make_shared<RedScreen>(); }, {.width = 320, .height = 200});
    EXPECT_TRUE(h.traced("red screen up"));
    const auto path = std::filesystem::temp_directory_path() / "core_harness_shot.png";
    ASSERT_TRUE(h.saveScreenshot(path.string()));
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);

    SDL_Surface* before = G::renderer->renderToSurface();
    EXPECT_EQ(pixelAt(before, 160, 100), 0xFFFF0000u);
    SDL_FreeSurface(before);

    G::switchState(std::make_shared<flx::State>());
    // The 0.5 s wipe takes 60 steps at 120 a second. Its band is 2000 high, twice the region, and
    // moves from y -2200 to -200, so after 30 steps it is at -1200 and its soft lower half spans
    // -200 to 800, over the whole screen.
    h.advance(30);  // half way: the soft edge is on screen, darker towards the top
    h.game().draw();
    SDL_Surface* half = G::renderer->renderToSurface();
    const uint32_t redTop = (pixelAt(half, 160, 2) >> 16) & 0xFF;
    const uint32_t redBottom = (pixelAt(half, 160, 198) >> 16) & 0xFF;
    SDL_FreeSurface(half);
    EXPECT_LT(redTop, redBottom);
    EXPECT_LT(redBottom, 0xFFu);
    // After 59 of 60 steps the band is near y -233, so its solid upper half reaches from there to
    // about 767 and hides rows 0 to 199.
    h.advance(29);  // just before the end: the solid half covers the screen
    h.game().draw();
    SDL_Surface* covered = G::renderer->renderToSurface();
    EXPECT_EQ(pixelAt(covered, 160, 100), 0xFF000000u);
    SDL_FreeSurface(covered);
}

struct Editor : flx::UIState {
    std::string lastEvent;
    void getEvent(const std::string& name, flx::Basic*, const std::any&, const std::vector<std::any>&) override {
        lastEvent = name;
    }
};

TEST(HarnessTest, WidgetEventsReachTheDeepestUiState) {
    Harness h([] { return std::make_shared<Editor>(); });
    auto* editor = h.stateAs<Editor>();
    EXPECT_TRUE(editor->contains(editor->ui)) << "the widget group is a member";
    // The plain sub-state lies on top but must not swallow the event. It is put in place during a
    // step, hence the advance before dispatching.
    editor->openSubState(std::make_shared<flx::SubState>());
    h.advance();
    EXPECT_TRUE(flx::UIState::dispatchEvent("click_check_box", nullptr));
    EXPECT_EQ(editor->lastEvent, "click_check_box");
}

TEST(HarnessTest, ScriptedInputArrivesWithTheNextFrame) {
    Harness h([] { return std::make_shared<flx::State>(); });
    h.press(flx::KeyCode::A);
    // The last two bytes are one UTF-8 character, so this also shows that multi-byte text arrives
    // whole.
    h.typeText("a\xC3\xA9");
    EXPECT_FALSE(G::keys.pressed(flx::KeyCode::A));
    h.advance();
    EXPECT_TRUE(G::keys.justPressed(flx::KeyCode::A));
    EXPECT_EQ(G::keys.typedText(), "a\xC3\xA9");
    h.advance();
    EXPECT_EQ(G::keys.typedText(), "") << "text is seen in one step";
    // Unlike press(), click() needs no advance before its press can be seen; the release follows
    // one advance later.
    h.click(100, 50);
    EXPECT_TRUE(G::mouse.justPressed());
    EXPECT_EQ(G::mouse.x, 100);
    h.advance();
    EXPECT_TRUE(G::mouse.justReleased());
    // The second argument bounds the wait, so a condition that never holds gives false instead of
    // looping forever.
    EXPECT_TRUE(h.advanceUntil([] { return G::game->frameCount() >= 10; }, 20));
    EXPECT_FALSE(h.advanceUntil([] { return false; }, 3));
    const int pad = h.connectGamepad();
    h.pressButton(pad, flx::Gamepad::START);
    h.advance();
    EXPECT_TRUE(G::gamepads.lastActive()->justPressed(flx::Gamepad::START));
}

} // namespace
