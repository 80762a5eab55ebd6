/*
 * Feeds synthetic SDL events and window settings to the backend and checks what the engine and SDL
 * itself report afterwards. Events go into SDL's queue, pollEvents() moves them into the global
 * G::keys, and a keyboard update then turns them into just-pressed and just-released states. The
 * translation tables are tested directly, without a window. Window attributes are read back from
 * SDL, and refused ones are looked for in the trace output.
 */
#include "engine/backend/SdlBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/G.h"
#include "engine/core/Trace.h"
#include "engine/graphics/Renderer.h"
#include "engine/input/KeyCode.h"
#include "engine/backend/SdlInputMap.h"

namespace {

using flx::G;
using flx::KeyCode;

// Runs on SDL's dummy video driver (no display): events are pushed into SDL's queue as a device
// would deliver them.
class SdlBackendTest : public ::testing::Test {
protected:
    // The input objects are global, so keys left down by one test would otherwise show up in the
    // next.
    void SetUp() override {
        G::keys.reset();
        G::mouse.reset();
    }

    static void pushKey(Uint32 type, SDL_Keycode key, bool repeat = false) {
        // Zeroed first, so that fields not set here hold no stray values. SDL copies the event
        // into its queue, which is why a local variable is enough.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    static void pushWindow(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlBackendTest, KeysFocusAndQuitReachTheEngine) {
    flx::SdlBackend backend({"test", 320, 200});
    pushKey(SDL_KEYDOWN, SDLK_j);
    pushKey(SDL_KEYDOWN, SDLK_RETURN);
    // True means the program goes on. The key state is already readable here, before any keyboard
    // update.
    EXPECT_TRUE(backend.pollEvents());
    EXPECT_TRUE(G::keys.pressed(KeyCode::J));
    EXPECT_TRUE(G::keys.pressed(KeyCode::ENTER));

    // Enter was pressed above and is released before any update has run. The two changes must
    // appear in two successive updates, or a quick tap between steps would be lost.
    pushKey(SDL_KEYUP, SDLK_RETURN);
    pushKey(SDL_KEYDOWN, SDLK_RETURN, true);  // auto-repeat: not a new press
    backend.pollEvents();
    G::keys.update();
    EXPECT_TRUE(G::keys.justPressed(KeyCode::ENTER)) << "a press released before any step is seen first";
    G::keys.update();
    EXPECT_TRUE(G::keys.justReleased(KeyCode::ENTER)) << "then its release";

    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    backend.pollEvents();
    EXPECT_TRUE(backend.paused());
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    backend.pollEvents();
    EXPECT_FALSE(backend.paused());
    // J was pressed at the start and no release was ever sent for it, as happens when a key is let
    // go while another window has the focus.
    EXPECT_FALSE(G::keys.pressed(KeyCode::J)) << "keys count as released after the focus returns";

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(backend.pollEvents());
}

TEST(SdlInputMapTest, TranslatesKeysButtonsAndAxes) {
    struct Case {
        SDL_Keycode sdl;
        int code;
    };
    // Left and right modifiers end in one code, shown by left Shift and right Control. The equals
    // key stands for PLUS, which shares that key on a US keyboard.
    for (const Case c : {Case{SDLK_a, KeyCode::A}, Case{SDLK_z, KeyCode::Z}, Case{SDLK_7, KeyCode::SEVEN},
                         Case{SDLK_SPACE, KeyCode::SPACE}, Case{SDLK_ESCAPE, KeyCode::ESCAPE},
                         Case{SDLK_BACKSPACE, KeyCode::BACKSPACE}, Case{SDLK_LSHIFT, KeyCode::SHIFT},
                         Case{SDLK_RCTRL, KeyCode::CONTROL}, Case{SDLK_LALT, KeyCode::ALT},
                         Case{SDLK_DOWN, KeyCode::DOWN}, Case{SDLK_F12, KeyCode::F12},
                         Case{SDLK_KP_0, KeyCode::NUMPADZERO}, Case{SDLK_MINUS, KeyCode::MINUS},
                         Case{SDLK_EQUALS, KeyCode::PLUS}, Case{SDLK_CAPSLOCK, KeyCode::CAPSLOCK}}) {
        EXPECT_EQ(flx::SdlInputMap::keyCode(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
    }
    // A key without a counterpart gives NONE rather than a wrong code.
    EXPECT_EQ(flx::SdlInputMap::keyCode(SDLK_MUTE), KeyCode::NONE);
    EXPECT_EQ(flx::SdlInputMap::gamepadButton(SDL_CONTROLLER_BUTTON_START), flx::Gamepad::START);
    EXPECT_EQ(flx::SdlInputMap::gamepadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT), flx::Gamepad::DPAD_LEFT);
    EXPECT_EQ(flx::SdlInputMap::gamepadAxis(SDL_CONTROLLER_AXIS_LEFTY), flx::GamepadAxis::LeftY);
    // The axis range is not symmetric: dividing -32768 by 32767 would give about -1.00003, so the
    // result has to be exactly -1.
    EXPECT_DOUBLE_EQ(flx::SdlInputMap::axisValue(-32768), -1.0);
}

TEST_F(SdlBackendTest, WindowAttributesReachTheWindowAndTheRenderer) {
    std::vector<std::string> traces;
    // Installed before the backend is built, so that messages from the window and from the
    // renderer are both caught.
    flx::setTraceSink([&](const std::string& line) { traces.push_back(line); });
    flx::WindowConfig config{"attributes", 320, 200};
    config.resizable = false;
    config.borderless = true;
    config.hidden = true;
    config.alwaysOnTop = true;
    config.allowHighDPI = true;
    config.x = 40;
    config.y = 30;
    config.vsync = true;
    {
        flx::SdlBackend backend(config);
        // Asks SDL about the real window instead of trusting the config that was passed in.
        const Uint32 flags = SDL_GetWindowFlags(backend.window());
        for (const Uint32 flag : {SDL_WINDOW_BORDERLESS, SDL_WINDOW_HIDDEN, SDL_WINDOW_ALWAYS_ON_TOP, SDL_WINDOW_ALLOW_HIGHDPI})
            EXPECT_TRUE(flags & flag) << std::hex << flag;
        EXPECT_FALSE(flags & SDL_WINDOW_RESIZABLE);
        int x = 0, y = 0;
        SDL_GetWindowPosition(backend.window(), &x, &y);
        EXPECT_EQ(x, 40);
        EXPECT_EQ(y, 30);

        // Vsync belongs to the renderer, so it can be checked only once this exists.
        backend.createRenderer(320, 200);
        SDL_RendererInfo info{};
        ASSERT_EQ(SDL_GetRendererInfo(backend.renderer()->sdlRenderer(), &info), 0);
        const bool synced = info.flags & SDL_RENDERER_PRESENTVSYNC;
        const bool traced = std::find(traces.begin(), traces.end(),
                                      "window attribute vsync not honoured by the renderer") != traces.end();
        // Works as an exclusive or, since the driver decides whether vsync is available. On
        // without a message passes, and so does off with one. Off in silence, or on with a
        // refusal, fails.
        EXPECT_NE(synced, traced) << "vsync is either on or said to be refused";
    }
    // Drops the lines of the first window, because a vsync message from there would fail the check
    // for an empty trace.
    traces.clear();
    {
        flx::SdlBackend plain({"plain", 320, 200});
        const Uint32 flags = SDL_GetWindowFlags(plain.window());
        EXPECT_FALSE(flags & (SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_ALLOW_HIGHDPI));
        EXPECT_TRUE(flags & SDL_WINDOW_RESIZABLE);
        plain.createRenderer(320, 200);
        // The message is built only when the check fails, so front() is not called on an empty
        // vector.
        EXPECT_TRUE(traces.empty()) << traces.front();
    }
    // The sink captures the local vector by reference and must not outlive it.
    flx::setTraceSink({});
}

} // namespace
