/*
 * Owns a headless backend and the game that runs on it, and drives both by hand. Input methods
 * only push events onto the backend; nothing reaches the game until advance() moves the clock,
 * polls those events and runs a frame. The other stepping methods go through advance(), so they
 * keep that order. Trace lines are collected through a sink that points into the harness for as
 * long as it lives.
 */
#include "Harness.h"

#include <cstdio>

#include "engine/G.h"
#include "engine/graphics/Renderer.h"
#include "engine/core/Trace.h"
#include "engine/game/TransitionableState.h"

namespace flx::test {

Harness::Harness(StateFactory initialState) : Harness(std::move(initialState), Options{}) {}

Harness::Harness(StateFactory initialState, Options options) : options_(options) {
    // Installed before the game is built, so lines traced while it starts are captured too.
    setTraceSink([this](const std::string& line) {
        traces_.push_back(line);
        if (options_.echoTrace) std::printf("%s\n", line.c_str());
    });
    try {
        backend_ = std::make_unique<HeadlessBackend>(WindowConfig{"test", options_.width, options_.height});
        backend_->setRasterising(options_.rasterise);
        if (options_.draw) ensureRenderer();
        game_ = std::make_unique<Game>(options_.width, options_.height, std::move(initialState),
                                       options_.updateFramerate, options_.drawFramerate);
        game_->setBackend(backend_.get());
    } catch (...) {
        // A constructor that throws gets no destructor call, so the sink has to be removed here.
        setTraceSink({});  // the sink points into this harness
        throw;
    }
}

// The next harness starts like a fresh run: no default transitions, no pending skips.
Harness::~Harness() {
    // The game holds a raw pointer to the backend and so goes first; the sink stays until both are
    // gone, as their teardown may still trace into traces_.
    game_.reset();
    backend_.reset();
    setTraceSink({});
    TransitionableState::defaultTransIn = nullptr;
    TransitionableState::defaultTransOut = nullptr;
    TransitionableState::skipNextTransIn = false;
    TransitionableState::skipNextTransOut = false;
}

void Harness::ensureRenderer() {
    if (!backend_->renderer()) backend_->createRenderer(options_.width, options_.height);
}

void Harness::advance(int frames, double secondsPerFrame) {
    for (int i = 0; i < frames; ++i) {
        backend_->advance(secondsPerFrame);
        backend_->pollEvents();
        game_->frame(secondsPerFrame);
    }
}

void Harness::advanceSeconds(double seconds, double secondsPerFrame) {
    // The small tolerance absorbs rounding: 60 frames of 1/120 s may add up to just under 0.5,
    // which would otherwise cost a 61st frame. A span that is no whole number of frames runs over:
    // 0.01 s takes two.
    const double end = backend_->now() + seconds - 1e-9;
    while (backend_->now() < end) advance(1, secondsPerFrame);
}

bool Harness::advanceUntil(const std::function<bool()>& done, int maxFrames, double secondsPerFrame) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        advance(1, secondsPerFrame);
    }
    // Looks once more after the last frame, so with maxFrames 3 the condition is tested up to four
    // times, and with 0 still once.
    return done();
}

void Harness::press(int key) { backend_->pushKeyDown(key); }

void Harness::release(int key) { backend_->pushKeyUp(key); }

void Harness::tap(int key) {
    press(key);
    advance();
    release(key);
}

void Harness::typeText(const std::string& utf8) { backend_->pushText(utf8); }

void Harness::moveMouse(double x, double y) { backend_->pushMouseMove(x, y); }

void Harness::mouseDown(MouseButton button) { backend_->pushMouseDown(button); }

void Harness::mouseUp(MouseButton button) { backend_->pushMouseUp(button); }

void Harness::click(double x, double y, MouseButton button) {
    moveMouse(x, y);
    mouseDown(button);
    advance();
    mouseUp(button);
}

void Harness::wheel(int delta) { backend_->pushWheel(delta); }

int Harness::connectGamepad() { return backend_->connectGamepad(); }

void Harness::pressButton(int gamepadID, int button) { backend_->pushGamepadButton(gamepadID, button, true); }

void Harness::releaseButton(int gamepadID, int button) { backend_->pushGamepadButton(gamepadID, button, false); }

void Harness::moveAxis(int gamepadID, GamepadAxis axis, double value) {
    backend_->pushGamepadAxis(gamepadID, axis, value);
}

// Matches within a single line; an empty text is found as soon as one line was captured.
bool Harness::traced(std::string_view text) const {
    for (const std::string& line : traces_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

// Draws without moving the clock or polling events, so queued input stays queued.
bool Harness::saveScreenshot(const std::string& pngPath) {
    ensureRenderer();
    game_->draw();
    return backend_->renderer()->saveScreenshot(pngPath);
}

} // namespace flx::test
