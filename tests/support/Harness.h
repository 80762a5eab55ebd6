#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/game/Game.h"
#include "engine/input/Mouse.h"
#include "engine/game/State.h"
#include "engine/backend/HeadlessBackend.h"

namespace flx::test {

// Boots a state on the headless backend and drives it frame by frame: a manual clock, scripted
// input delivered at the start of the next frame (as a device's would be), captured trace lines.
// Drawing is off unless asked for, so long play-throughs stay fast; a screenshot draws on demand.
// Destroying the harness clears the default screen transitions, so every harness starts like a
// fresh run.
//
//     Harness h(makeState<TitleState>);
//     h.press(KeyCode::ENTER);
//     h.advance(60);
//     auto* menu = h.stateAs<MainMenuState>();
class Harness {
public:
    struct Options {
        int width = 1280;
        int height = 720;
        int updateFramerate = 120;
        int drawFramerate = 120;
        // Draw every frame (through the headless renderer) instead of only for screenshots.
        bool draw = false;
        // With draw: rasterise every frame into an off-screen surface through SDL's software
        // renderer, as a window without a graphics card does, instead of only recording it.
        bool rasterise = false;
        // Also print the captured trace lines.
        bool echoTrace = false;
    };

    explicit Harness(StateFactory initialState);
    Harness(StateFactory initialState, Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Runs drawn frames of this many seconds each.
    void advance(int frames = 1, double secondsPerFrame = 1.0 / 120);
    // Runs frames of secondsPerFrame until at least `seconds` have passed.
    void advanceSeconds(double seconds, double secondsPerFrame = 1.0 / 120);
    // Runs frames until `done` holds after a frame (checked before the first, too); false when
    // maxFrames ran out first.
    bool advanceUntil(const std::function<bool()>& done, int maxFrames, double secondsPerFrame = 1.0 / 120);

    void press(int key);
    void release(int key);
    // Press, one frame, release (the release arrives with the next frame).
    void tap(int key);
    // Text for text fields (arrives with the next frame, like a device's).
    void typeText(const std::string& utf8);

    // Game pixels.
    void moveMouse(double x, double y);
    void mouseDown(MouseButton button = MouseButton::Left);
    void mouseUp(MouseButton button = MouseButton::Left);
    // Move, press, one frame, release.
    void click(double x, double y, MouseButton button = MouseButton::Left);
    void wheel(int delta);

    int connectGamepad();
    void pressButton(int gamepadID, int button);
    void releaseButton(int gamepadID, int button);
    void moveAxis(int gamepadID, GamepadAxis axis, double value);

    Game& game() { return *game_; }
    HeadlessBackend& backend() { return *backend_; }
    State* state() const { return game_->state(); }
    template <class T>
    T* stateAs() const {
        return dynamic_cast<T*>(state());
    }
    // The innermost open sub-state, if it is a T.
    template <class T>
    T* subStateAs() const {
        State* s = state();
        while (s && s->subState()) s = s->subState().get();
        return s == state() ? nullptr : dynamic_cast<T*>(s);
    }

    const std::vector<std::string>& traces() const { return traces_; }
    // Whether a captured line contains the text.
    bool traced(std::string_view text) const;
    void clearTraces() { traces_.clear(); }

    // Draws the current state and writes it as a PNG; false when it cannot be written.
    bool saveScreenshot(const std::string& pngPath);

private:
    void ensureRenderer();

    Options options_;
    std::vector<std::string> traces_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<Game> game_;
};

} // namespace flx::test
